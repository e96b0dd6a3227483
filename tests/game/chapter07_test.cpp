// The cellar: the mock heart massage and the way out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

// Plays the chapter headless on virtual time and checks the massage, the revival and the closing
// choice. The wrapper writes RETURNED once the chapter comes back, so its absence from the final
// screen shows that the program ended inside the chapter. Script builds the key string for both
// tests, with the massage keys and the answer as its variable parts, and the enum names the
// resulting snaps by index. The fixed strings and the enum therefore have to change together.
void Cellar() {
  Chapter07Cellar();
  MoveTo(1, 25);
  Write("RETURNED");
}

// The massage starts at virtual time 0, after the two first screens.
const char kCountdownSnaps[] =
    "@500 snap @1500 snap @11500 snap @20500 snap @24000 snap";
// Scolding, revival and disclaimer waits, then the thirteen dialogue waits.
const char kAfterMassage[] =
    " snap x snap x snap x x x x x x x x x x x x x x snap";

std::string Script(const std::string& massageKeys, const std::string& answer) {
  // The closing pairs of snap and key carry the story past the answer; the first of them becomes
  // snap kQuestion + 1.
  return std::string("x x ") + kCountdownSnaps + " " + massageKeys +
         kAfterMassage + " " + answer + " snap x snap x snap x snap x";
}

// Indices follow script order: five timed snaps, three at the waits after the massage, then the
// question as number 8. A snap added to the strings shifts every later index.
enum {
  kCount20,
  kCount19,
  kCount9,
  kCount0,
  kBlink,
  kScold,
  kRevived,
  kDisclaimer,
  kQuestion
};

TEST(Cellar, HeartMassageRunsTheSameWhateverIsTyped) {
  // No keys, a steady one per second, and stray bursts that include the digits of the later
  // question. The last key falls at 24900 ms, just 100 ms before the scolding; if it were kept, it
  // would dismiss that screen.
  const char* massages[] = {
      "",
      "@1000 a @2000 a @3000 a @4000 a @5000 a @6000 a @7000 a @8000 a "
      "@9000 a @10000 a @11000 a @12000 a @13000 a @14000 a @15000 a "
      "@16000 a @17000 a @18000 a @19000 a @20000 a @21000 a @22000 a",
      "@3000 \"12121212 zzzzz\" @21000 Enter @23500 2 @24900 Space",
  };
  RunResult first;
  for (const char* keys : massages) {
    RunResult r = RunHeadless(Cellar, Script(keys, "2"));
    ASSERT_TRUE(r.ok()) << keys << Explain(r);
    ASSERT_GE(r.snaps.size(), static_cast<size_t>(kQuestion + 1));
    // The run without keys becomes the reference for the other two. The size check above
    // guarantees that it has snaps, so this branch is taken once.
    if (first.snaps.empty()) {
      first = r;
      continue;
    }
    ASSERT_EQ(r.snaps.size(), first.snaps.size()) << keys;
    for (size_t i = 0; i < r.snaps.size(); ++i) {
      EXPECT_EQ(r.snaps[i].timeMs, first.snaps[i].timeMs) << keys << i;
      EXPECT_EQ(
          0, std::memcmp(r.snaps[i].cells, first.snaps[i].cells, kScreenBytes))
          << keys << " snap " << i << r.snaps[i].Dump();
    }
  }

  const auto& s = first.snaps;
  EXPECT_EQ(s[kCount20].Text(18, 24, 46),
            "Als de teller op 0 staat moet je beginnen : 20");
  // The counter drops once a second and is right-aligned in columns 62 and 63: at 11500 ms eleven
  // seconds are gone, and 20 - 11 gives " 9".
  EXPECT_EQ(s[kCount19].Text(62, 24, 2), "19");
  EXPECT_EQ(s[kCount9].Text(62, 24, 2), " 9");
  EXPECT_EQ(s[kCount0].Text(62, 24, 2), " 0");
  EXPECT_EQ(s[kCount20].Char(31, 11), 3);  // the heart on his chest
  EXPECT_NE(s[kCount20].Row(22).find("één keer per seconde"), std::string::npos)
      << s[kCount20].Row(22);

  EXPECT_EQ(s[kBlink].Text(27, 8, 26), "Doorgaan! Vooral doorgaan!");
  // 0x87 is light grey (0x07) with the blink bit 0x80 set.
  for (int c = 27; c <= 52; ++c) EXPECT_EQ(s[kBlink].Attr(c, 8), 0x87) << c;

  // Blanked, scolded and cracked: nothing of the blinking line is left.
  const Snap& scold = s[kScold];
  EXPECT_EQ(scold.timeMs, 25000);
  for (int c = 27; c <= 52; ++c) {
    // Only blanks and the strokes of the crack are allowed here, so a letter left over from the
    // blinking line fails.
    EXPECT_NE(std::strchr(" /\\|_", scold.Char(c, 8)), nullptr)
        << c << scold.Dump();
    EXPECT_EQ(scold.Attr(c, 8) & 0x80, 0) << c;
  }
  EXPECT_EQ(scold.Text(27, 8, 2), " \\");
  EXPECT_EQ(scold.Attr(28, 8), 0x0A);
  EXPECT_EQ(scold.Text(62, 24, 2), "  ");
  // FindRow gives 0 for text that is not on the screen, as rows count from 1.
  EXPECT_EQ(scold.FindRow("teller"), 0);
  EXPECT_EQ(scold.Char(9, 3), '\\');
  EXPECT_EQ(scold.Text(17, 22, 9), "\\_/\\_/\\_/");

  // Revived: blinking eyes, the mouth turned into a smile.
  const Snap& alive = s[kRevived];
  EXPECT_EQ(alive.timeMs, 26000);
  EXPECT_EQ(alive.Text(37, 21, 7), "Maar...");
  EXPECT_EQ(alive.Attr(37, 21), 0x0F);
  for (int row : {11, 12}) {
    EXPECT_EQ(alive.Char(23, row), 'O');
    EXPECT_EQ(alive.Attr(23, row), 0x87);
  }
  EXPECT_EQ(alive.Char(26, 11), '\\');
  EXPECT_EQ(alive.Char(26, 12), '/');
  EXPECT_EQ(alive.Attr(26, 11), 0x07);

  const Snap& disclaimer = s[kDisclaimer];
  EXPECT_EQ(disclaimer.FindRow("Je bent gewaarschuwd."), 15);
  EXPECT_EQ(disclaimer.Attr(28, 8), 0x0A);

  const Snap& question = s[kQuestion];
  EXPECT_EQ(question.Text(30, 16, 21), "Wat wil je nu doen : ");
  EXPECT_EQ(question.Text(20, 18, 33), "(1) : Ga door de deur naar buiten");
  EXPECT_EQ(question.Text(20, 19, 33), "(2) : Kijk onder het tafelkleedje");
  EXPECT_TRUE(first.final.Contains("RETURNED"));
}

TEST(Cellar, DoorOrTablecloth) {
  struct Case {
    const char* keys;
    bool dies;
  } cases[] = {
      {"1", true},  {"3 Enter a 1", true}, {"Alt+N", true},
      {"2", false}, {"0 Esc 2", false},    {"Alt+M", false},
  };
  for (const Case& c : cases) {
    RunResult r = RunHeadless(Cellar, Script("", c.keys));
    ASSERT_TRUE(r.ok()) << c.keys << Explain(r);
    // Snap 9, the first one after the answer, whichever keys were ignored before it.
    const Snap& after = r.snaps[kQuestion + 1];
    EXPECT_EQ(after.FindRow("Wat wil je"), 0) << c.keys;
    if (c.dies) {
      EXPECT_EQ(after.FindRow("nu ben je dood"), 5) << after.Dump();
      EXPECT_TRUE(r.final.Contains("!! Jij bent DOOD !!")) << c.keys;
      EXPECT_FALSE(r.final.Contains("RETURNED"));
    } else {
      EXPECT_EQ(after.FindRow("zakmes"), 5) << after.Dump();
      EXPECT_TRUE(r.final.Contains("RETURNED")) << c.keys;
      EXPECT_TRUE(r.snaps[kQuestion + 2].Contains("tv maar aan"));
    }
  }
}

}  // namespace
