// The opening chapter in English: the same screens, the forced word and
// the parser's English words under the same rules in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/language.h"
#include "game/chapters.h"
#include "tests/game/chapter01_script.h"
#include "tests/harness.h"

using namespace console;

namespace {

// Plays the English opening chapter from scripted keys and compares its screens, replies and
// timing with fixed texts, and its layout with a Dutch run. Commands become quoted key strings
// ending in Enter; sent ahead of the line under test, they put the willy, the tape or both in the
// player's hands. One test walks through the whole chapter in both languages, one looks up the
// reply to a single command in a fresh run for each case, and the last measures a five-second
// pause in the middle of a reply.
const std::string kOrgan = "\"take willy\\r\" ";
const std::string kTape = "\"take tape\\r\" ";
const std::string kWin = kOrgan + kTape + "\"stick willy\\r\" ";

// The language is set inside the program, before the chapter writes its first text, so each run
// chooses its own edition.
RunResult RunChapter(Language language, const std::string& script) {
  return RunHeadless(
      [language] {
        SetProgramLanguage(language);
        Chapter01Opening();
      },
      script);
}

RunResult RunEnglish(const std::string& script) {
  return RunChapter(Language::English, script);
}

// Quotes and backslashes are escaped because the script's own quoting uses them. The \r in the
// result is the Enter key, and the blank at the end lets another script word follow.
std::string Command(const std::string& text) {
  std::string quoted;
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return "\"" + quoted + "\\r\" ";
}

// Only the right side is trimmed: the indent of a reply is part of what the tests compare.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

const char* const kSceneLine1 =
    "You're on the sofa watching the telly. The telly is on. On the table lies";
// The second sentence is status text. The passage shows row 2 without it, and it appears only once
// the parser is running.
const char* const kSceneLine2 =
    "a roll of brown tape. Your willy is lying on the floor.";

TEST(EnglishChapter01, TheScreensStandWhereTheDutchOnesDo) {
  // Title, second screen, both forced-typing passes, the passage, the
  // parser, a reply and the win: the same keys in both editions.
  const std::string keys =
      "snap x snap x a b c snap d e f Enter a b c d e f Enter snap x snap ";
  RunResult en = RunEnglish(keys + Command("take tape") + "snap " + kOrgan +
                            Command("stick willy"));
  RunResult nl =
      RunChapter(Language::Dutch, keys + Command("pak band") + "snap " +
                                      chapter01::kOrgan + Command("plak pik"));
  ASSERT_TRUE(en.ok()) << Explain(en);
  ASSERT_TRUE(nl.ok()) << Explain(nl);
  ASSERT_EQ(en.snaps.size(), 6u);
  ASSERT_EQ(nl.snaps.size(), en.snaps.size());
  for (size_t i = 0; i < en.snaps.size(); ++i) {
    SCOPED_TRACE("snapshot " + std::to_string(i));
    // The texts differ between the languages, so only the layout is compared: which rows are in
    // use and where the cursor stands.
    EXPECT_EQ(en.snaps[i].UsedRows(), nl.snaps[i].UsedRows())
        << en.snaps[i].Dump();
    EXPECT_EQ(en.snaps[i].cursorRow, nl.snaps[i].cursorRow);
  }
  EXPECT_EQ(en.final.UsedRows(), nl.final.UsedRows());

  const Snap& title = en.snaps[0];
  EXPECT_EQ(Trimmed(title.Row(1)), "It is: Patented");
  EXPECT_EQ(title.Text(30, 5, 8), "Snorkade");
  EXPECT_EQ(title.Text(1, 10, 16), "   This game tak");
  EXPECT_EQ(title.Text(39, 13, 6), " (ish)");
  EXPECT_EQ(title.Text(5, 20, 33), "So kids, do NOT try this at home!");
  EXPECT_EQ(Trimmed(title.Row(24)), "Press NO key to continue...");

  const Snap& second = en.snaps[1];
  EXPECT_EQ(Trimmed(second.Row(5)),
            std::string(21, ' ') + "I said: PRESS NO KEY, PLONKER");
  EXPECT_EQ(Trimmed(second.Row(7)),
            std::string(21, ' ') + "but we'll carry on anyway...");

  // The forced word, letter by letter, whatever is typed.
  EXPECT_EQ(Trimmed(en.snaps[2].Row(5)), ">wan");
  // Taken after the second Enter, so both passes of the forced word are on the screen, three rows
  // apart.
  const Snap& passage = en.snaps[3];
  EXPECT_EQ(Trimmed(passage.Row(1)), kSceneLine1);
  EXPECT_EQ(Trimmed(passage.Row(2)), "a roll of brown tape.");
  EXPECT_EQ(Trimmed(passage.Row(3)), "What do you do?");
  for (int row : {5, 8}) EXPECT_EQ(Trimmed(passage.Row(row)), ">wank!!");
  for (int row : {6, 9})
    EXPECT_EQ(Trimmed(passage.Row(row)), "Jeez, you filthy PERVERT.");
  EXPECT_EQ(passage.Text(1, 11, 14), "Oh, all right,");

  // The status text one blank behind the scene line, as in Dutch.
  const Snap& parser = en.snaps[4];
  EXPECT_EQ(Trimmed(parser.Row(2)), kSceneLine2);
  EXPECT_EQ(Trimmed(parser.Row(6)), ">");

  EXPECT_EQ(Trimmed(en.snaps[5].Row(8)),
            "    You grab the tape off the table. (Three guesses what "
            "happens next)");
  EXPECT_EQ(Trimmed(en.final.Row(6)),
            "    YOU HAVE COMPLETED THE FIRST PART OF THE GAME!");
  EXPECT_EQ(en.final.Text(1, 1, 9), "    With ");
  EXPECT_EQ(Trimmed(en.final.Row(4)), "    because...");
  EXPECT_EQ(en.final.cursorRow, 7);
}

// The replies keep their leading blanks, since ReplyTo trims on the right only. An indent changed
// in the game must be changed here too.
const char* kRule1 = "    You pick your willy up. Yuck.";
const char* kRule2 =
    "    You grab the tape off the table. (Three guesses what happens next)";
const char* kRule4 = "  Could you be a bit clearer?";
const char* kRule5 = "  Take what, then?";
const char* kRule6 = "  Your willy is on the floor.";
const char* kRule7 = "  You haven't got the tape yet.";
const char* kRule9 = "Plonker, you can't do that here...";
const char* kDelayed = "   AARGH! Your beloved member";  // how rule 3 begins
const char* kWon = "    YOU HAVE COMPLETED THE FIRST PART OF THE GAME!";

// The reply to command after the commands in before: the row after the
// empty one below the echo (the first row of the winning text when it
// wins).
std::string ReplyTo(const std::string& before, const std::string& command) {
  // kWin follows the command so that the script can finish the chapter from whatever state the
  // command left. Without it, a command that does not win would leave the program waiting for
  // keys.
  RunResult r = RunEnglish(chapter01::kToParser + before + Command(command) +
                           "snap " + kWin);
  if (!r.ok()) return "failed: " + Explain(r);
  const Snap& s = r.snaps.empty() ? r.final : r.snaps[0];
  if (Trimmed(s.Row(6)) == kWon) return kWon;
  // Searches upwards, so the latest echo is found first. It starts above the cursor's row because
  // the waiting prompt there is a bare ">", just like the echo of the empty command. The reply is
  // two rows below the echo: echo on 6, empty row 7, reply on 8.
  for (int row = s.cursorRow - 1; row >= 5; --row) {
    if (Trimmed(s.Row(row)) == Trimmed(">" + command)) {
      std::string reply = Trimmed(s.Row(row + 2));
      return reply.rfind(kDelayed, 0) == 0 ? kDelayed : reply;
    }
  }
  return "no echo: " + s.Dump();
}

// What a native player types at each point of the chapter, and what each
// line gets: verbs with their objects and tails, the game's own nouns.
TEST(EnglishChapter01, NativeCommandsAtEachPointGetTheirRulesReply) {
  const std::string none, organ = kOrgan, tape = kTape, both = kOrgan + kTape;
  struct Case {
    // A reference, so it must be bound to one of the named strings above, which outlive the list.
    // A literal here would make a temporary that is gone before the loop reads it.
    const std::string& before;  // commands that set the flags
    std::string command;
    const char* reply;
  };
  // The same words get different replies as the flags change. "put willy back on" gives the
  // delayed reply with nothing taken, kRule7 with only the willy, kRule6 with only the tape, and
  // wins with both. A bare "take" gets kRule5 at first but kRule9 once both are held.
  const std::vector<Case> cases = {
      // Nothing taken yet.
      {none, "get willy", kRule1},
      {none, "take member", kRule1},
      {none, "Pick Up Your PENIS", kRule1},
      {none, "pick willy up", kRule1},
      {none, "grab my dick", kRule1},
      {none, "take the cock", kRule1},
      {none, "grab tape", kRule2},
      {none, "pick up the sellotape", kRule2},
      {none, "pick the roll up", kRule2},
      {none, "take sticky tape", kRule2},
      {none, "take", kRule5},
      {none, "  get   ", kRule5},
      {none, "pick up", kRule5},
      {none, "pick it up", kRule5},
      {none, "take knob", kRule5},
      {none, "take the willywaggler", kRule5},
      {none, "tape willy back on", kDelayed},
      {none, "tape it on", kDelayed},
      {none, "put willy back on", kDelayed},
      {none, "use tape on willy", kDelayed},
      {none, "use the tape on it", kDelayed},
      {none, "stick it back on", kDelayed},
      {none, "attach penis", kDelayed},
      {none, "I fix my member", kDelayed},
      {none, "tape", kRule4},
      {none, "use tape", kRule4},
      {none, "use it", kRule4},
      {none, "stick the tape on", kRule4},
      {none, "tape knob back on", kRule4},
      {none, "pick", kRule9},
      {none, "willy", kRule9},
      {none, "knob", kRule9},
      {none, "look", kRule9},
      {none, "", kRule9},
      {none, "t a k e willy", kRule9},
      {none, "tàke willy", kRule9},
      // The willy in hand, the tape still on the table.
      {organ, "tape willy back on", kRule7},
      {organ, "tape it on", kRule7},
      {organ, "put willy back on", kRule7},
      {organ, "use tape on willy", kRule7},
      {organ, "take willy", kRule1},
      {organ, "take it", kRule5},
      {organ, "grab the tape", kRule2},
      {organ, "use tape", kRule4},
      {organ, "put knob on", kRule4},
      // The tape in hand, the willy still on the floor.
      {tape, "tape it on", kRule6},
      {tape, "put willy back on", kRule6},
      {tape, "use tape on willy", kRule6},
      {tape, "stick it back on", kRule6},
      {tape, "get willy", kRule1},
      {tape, "pick it up", kRule5},
      // Both in hand: taping it on wins, the rude word included.
      {both, "tape willy back on", kWon},
      {both, "tape it on", kWon},
      {both, "use tape on willy", kWon},
      {both, "use the sellotape on my member", kWon},
      {both, "put willy back on", kWon},
      {both, "stick your knob on", kWon},
      {both, "sellotape my cock back on", kWon},
      {both, "attach penis", kWon},
      {both, "take", kRule9},
      {both, "pick it up", kRule9},
      {both, "take willy", kRule1},
      {both, "grab tape", kRule2},
      {both, "use tape", kRule4},
      {both, "knob", kRule9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("after [" + c.before + "] command [" + c.command + "]");
    EXPECT_EQ(ReplyTo(c.before, c.command), c.reply);
  }
}

TEST(EnglishChapter01, StickingItFirstWaitsFiveSecondsMidSentence) {
  // The second snapshot, 4990 ms after the command, must still end at "wait...". The rest of the
  // sentence then continues on that same row, and the fourth snapshot shows it complete with a new
  // prompt. The upper-case command also shows that case does not matter.
  RunResult r = RunEnglish(chapter01::kToParser +
                           "snap \"STICK WILLY\\r\" wait 4990 snap "
                           "wait 20 snap snap " +
                           kWin);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 4u);
  const Snap& waiting = r.snaps[1];
  const Snap& after = r.snaps[3];
  EXPECT_EQ(Trimmed(after.Row(8)),
            "   AARGH! Your beloved member (what a word, member, like it's got "
            "a seat in");
  EXPECT_EQ(Trimmed(waiting.Row(9)), "   wait...");
  EXPECT_EQ(Trimmed(after.Row(9)), "   wait... Parliament) is");
  EXPECT_EQ(after.Text(1, 10, 20), "   still lying on th");
  EXPECT_EQ(Trimmed(after.Row(11)), "   to, clever clogs?");
  EXPECT_EQ(Trimmed(after.Row(13)), ">");
  EXPECT_GE(after.timeMs - r.snaps[0].timeMs, 5000);
  EXPECT_LT(after.timeMs - r.snaps[0].timeMs, 5100);
}

}  // namespace
