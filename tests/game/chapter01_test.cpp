// The opening chapter: title screens, forced typing and the parser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/chapters.h"
#include "game/shell.h"
#include "tests/game/chapter01_script.h"
#include "tests/harness.h"

using namespace console;

namespace {

using namespace chapter01;

// The first 74 columns of screen row 1. The sentence runs on in row 2, so the string ends without
// a space, and it is compared with a row that Trimmed has stripped.
const std::string kSceneLine1 =
    "Je zit op de bank naar de tv te kijken. De tv staat aan en op het "
    "tafeltje";

RunResult RunChapter(const std::string& script) {
  return RunHeadless([] { Chapter01Opening(); }, script);
}

// Builds one quoted script token that types the text and then Enter, followed by the space that
// separates tokens. Quotes and backslashes get a backslash so that they stay part of the text. The
// "\\r" puts a backslash and an r into the script, not a carriage return: for "pak pik" the result
// equals kOrgan, and an empty text gives a bare Enter.
std::string Command(const std::string& text) {
  std::string quoted;
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return "\"" + quoted + "\\r\" ";
}

// Only trailing spaces go, since a screen row is padded to full width. Leading spaces stay, so
// comparisons still check the indentation, and a blank row becomes "".
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The last row above the prompt that shows ">" and the command as typed.
int CommandRow(const Snap& s, const std::string& typed) {
  // The search runs upwards from just above the cursor, so the open prompt is skipped and the
  // latest of several equal commands is found. It stops at row 5 to stay out of the scene text.
  // Both sides are trimmed because a command may itself end in spaces: "  pak   " is found as ">
  // pak". Rows count from 1, which leaves 0 free to mean not found.
  for (int row = s.cursorRow - 1; row >= 5; --row) {
    if (Trimmed(s.Row(row)) == Trimmed(">" + typed)) return row;
  }
  return 0;
}

TEST(Chapter01, TitleAndSecondScreen) {
  // The two keys at the start of kToParser, "x x ", are four characters. They are cut off here
  // because the script already gives them, each after its own snap.
  RunResult r = RunChapter("snap x snap x " + kToParser.substr(4) + kWin);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_GE(r.snaps.size(), 2u);
  const Snap& t = r.snaps[0];
  EXPECT_EQ(t.Text(1, 1, 21), "Het is : Gepatenteerd");
  EXPECT_EQ(t.Text(30, 5, 8), "Snorkade");
  EXPECT_EQ(t.Text(29, 5, 1), " ");
  // For the indented blocks only the left edge is checked: blank up to the margin, then something
  // in the next column. The wording can change without breaking the test.
  for (int row : {10, 11, 12}) {
    EXPECT_EQ(t.Text(1, row, 3), "   ");
    EXPECT_NE(t.Text(4, row, 1), " ") << row;
  }
  EXPECT_EQ(t.Text(39, 13, 7), " (ofzo)");
  for (int row : {18, 19, 20}) {
    EXPECT_EQ(t.Text(1, row, 4), "    ");
    EXPECT_NE(t.Text(5, row, 1), " ") << row;
  }
  EXPECT_EQ(Trimmed(t.Row(24)), "Druk GEEN toets om verder te gaan...");
  EXPECT_EQ(t.Attr(1, 1), 0x07);

  const Snap& s = r.snaps[1];
  EXPECT_EQ(Trimmed(s.Row(5)),
            std::string(21, ' ') + "Ik zei : DRUK GEEN toets in, KNEUS");
  EXPECT_EQ(Trimmed(s.Row(7)),
            std::string(21, ' ') + "maar we gaan toch maar door...");
  EXPECT_EQ(Trimmed(s.Row(1)), "");
  EXPECT_EQ(Trimmed(s.Row(24)), "");
}

TEST(Chapter01, ForcedTypingShowsTheWordWhateverIsTyped) {
  // Pass one: six Esc, swallowed keys, Enter. Pass two: three arrows give
  // six codes; a function key after them is swallowed.
  const std::string script =
      "x x Esc Esc Esc snap Esc Esc Esc snap q Up Backspace snap Enter "
      "Up Down snap Left snap F1 Space snap Enter snap x snap ";
  RunResult r = RunChapter(script + kWin);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_GE(r.snaps.size(), 8u);
  const auto& s = r.snaps;
  // Each Esc puts down one letter of the word, so three give "ruk" and six the whole of it.
  EXPECT_EQ(Trimmed(s[0].Row(5)), ">ruk");
  EXPECT_EQ(Trimmed(s[1].Row(5)), ">rukken");
  // Once the word is complete, q, Up and Backspace neither add nor remove a letter, and row 6
  // stays empty until Enter brings the reply.
  EXPECT_EQ(Trimmed(s[2].Row(5)), ">rukken");
  EXPECT_EQ(Trimmed(s[2].Row(6)), "");
  // The second pass stands three rows lower, after the first word, its reply and an empty row. Up
  // and Down count for two letters each, which makes "rukk", and Left supplies the last two.
  EXPECT_EQ(Trimmed(s[3].Row(8)), ">rukk");
  EXPECT_EQ(Trimmed(s[4].Row(8)), ">rukken");
  EXPECT_EQ(Trimmed(s[5].Row(8)), ">rukken");

  const Snap& passage = s[6];
  EXPECT_EQ(Trimmed(passage.Row(1)), kSceneLine1);
  EXPECT_EQ(Trimmed(passage.Row(2)), "ligt een rol plakband");
  EXPECT_EQ(Trimmed(passage.Row(3)), "Wat wil je doen?");
  EXPECT_EQ(Trimmed(passage.Row(4)), "");
  EXPECT_EQ(Trimmed(passage.Row(5)), ">rukken");
  EXPECT_EQ(Trimmed(passage.Row(6)), "Sjeezus, smerige GOORLAP.");
  EXPECT_EQ(Trimmed(passage.Row(7)), "");
  EXPECT_EQ(Trimmed(passage.Row(8)), ">rukken");
  EXPECT_EQ(Trimmed(passage.Row(9)), "Sjeezus, smerige GOORLAP.");
  EXPECT_EQ(Trimmed(passage.Row(10)), "");
  EXPECT_NE(Trimmed(passage.Row(11)), "");
  EXPECT_NE(Trimmed(passage.Row(12)), "");
  EXPECT_EQ(Trimmed(passage.Row(13)), "");

  // The status text behind the scene line, the window below it cleared.
  const Snap& parser = s[7];
  EXPECT_EQ(Trimmed(parser.Row(1)), kSceneLine1);
  EXPECT_EQ(Trimmed(parser.Row(2)),
            "ligt een rol plakband Je afgevallen pik ligt op de grond.");
  EXPECT_EQ(Trimmed(parser.Row(3)), "Wat wil je doen?");
  EXPECT_EQ(Trimmed(parser.Row(5)), "");
  EXPECT_EQ(Trimmed(parser.Row(6)), ">");
  for (int row = 7; row <= 25; ++row) EXPECT_EQ(Trimmed(parser.Row(row)), "");
  EXPECT_EQ(parser.cursorCol, 2);
  EXPECT_EQ(parser.cursorRow, 6);
  EXPECT_TRUE(parser.cursorVisible);
}

// The replies are named after the number of the rule that gives them. Their leading spaces are
// part of what is expected, because Trimmed leaves them in place.
const char* kRule1 = "    Je pakt je penis van de vloer.";
const char* kRule2 =
    "    Je grijpt de plakband van de tafel. (3x raden wat je nu moet doen)";
const char* kRule4 = "  Kan je iets duidelijker zijn?";
const char* kRule5 = "  Wat wil je pakken?";
const char* kRule6 = "  Je pik ligt nog op de grond.";
const char* kRule7 = "  Je hebt de plakband nog niet.";
const char* kRule9 = "Kneus, dat kan niet in dit spel...";

// The command, after the commands that set the flags, answered by reply
// on the row after the empty one; then the prompt again.
void ExpectReply(const std::string& before, const std::string& command,
                 const char* reply) {
  // The row checks below fail on the same source lines for each table entry, so the trace is what
  // tells which case went wrong.
  SCOPED_TRACE("after [" + before + "] command [" + command + "]");
  // The snap comes before kWin because winning replaces the screen. Running kWin after any flags
  // is fine: picking up something already taken just repeats its reply.
  RunResult r =
      RunChapter(kToParser + before + Command(command) + "snap " + kWin);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 1u);
  const Snap& s = r.snaps[0];
  const int row = CommandRow(s, command);
  ASSERT_GT(row, 0) << s.Dump();
  EXPECT_EQ(Trimmed(s.Row(row + 1)), "");
  EXPECT_EQ(Trimmed(s.Row(row + 2)), reply) << s.Dump();
  EXPECT_EQ(Trimmed(s.Row(row + 3)), "");
  EXPECT_EQ(Trimmed(s.Row(row + 4)), ">");
}

const char* const kFirstPartDone =
    "    JE HEBT HET EERSTE DEEL VAN HET SPEL UITGESPEELD!";

TEST(Chapter01, EachCommandGetsTheReplyOfTheFirstMatchingRule) {
  struct Case {
    std::string before;  // commands that set the flags
    std::string command;
    const char* reply;
  };
  const std::string none, both = kOrgan + kTape;
  // Words match anywhere in the command and in either case, and the order of the rules decides:
  // "spikkel" counts as "pik", "pakband" holds both "pak" and "band", and "pak plakband" gets rule
  // 2 although it also contains "plak". "p a k" matches nothing. "plak pik" with no flag set has a
  // test of its own further down, since its reply takes several rows and ExpectReply allows only
  // one.
  const std::vector<Case> cases = {
      {none, "pak pik", kRule1},
      {none, "Raap je PENIS op", kRule1},
      {none, "pak de spikkel", kRule1},
      {none, "pak plakband", kRule2},
      {none, "raap de TAPE op", kRule2},
      {none, "pakband", kRule2},
      {none, "raap", kRule9},
      {none, "pak", kRule5},
      {none, "  pak   ", kRule5},
      {none, "", kRule9},
      {none, "p a k", kRule9},
      {none, "pák pik", kRule9},
      {kOrgan, "plak pik", kRule7},
      {kOrgan, "plak", kRule4},
      {kOrgan, "pak", kRule5},
      {kOrgan, "stop pik", kRule9},
      {kOrgan, "pak pik", kRule1},
      {kTape, "plak penis", kRule6},
      {kTape, "stop penis", kRule9},
      {kTape, "plak lul", kRule4},
      {both, "pak", kRule9},
      {both, "pak pik", kRule1},
      {both, "pak de tape", kRule2},
      {both, "raap", kRule9},
  };
  for (const Case& c : cases) ExpectReply(c.before, c.command, c.reply);
}

// Rule 4 asks for clarity before the flags and after them, except that
// after both flags "LUL" goes on to the winning rule.
TEST(Chapter01, StickingWithoutAnObjectBeforeAndAfterBothFlags) {
  struct Case {
    std::string command;
    const char* before;  // reply with no flag set
    const char* after;   // reply with both flags set; nullptr: it wins
  };
  const std::vector<Case> cases = {
      {"plak", kRule4, kRule4},
      {"stop", kRule4, kRule4},
      {"stop de band erin", kRule4, kRule4},
      {"plak lul", kRule4, nullptr},
      {"stop je lul erin", kRule4, nullptr},
      {"PLAKBAND OM DE LUL", kRule4, nullptr},
      {"lul", kRule9, kRule9},
      {"pak lul", kRule5, kRule9},
  };
  for (const Case& c : cases) {
    ExpectReply("", c.command, c.before);
    if (c.after != nullptr) {
      ExpectReply(kOrgan + kTape, c.command, c.after);
      continue;
    }
    SCOPED_TRACE("wins: " + c.command);
    // No kWin and no snap here: the command itself ends the chapter, so the final screen is the
    // one to look at.
    RunResult r = RunChapter(kToParser + kOrgan + kTape + Command(c.command));
    ASSERT_TRUE(r.ok()) << Explain(r);
    EXPECT_EQ(Trimmed(r.final.Row(6)), kFirstPartDone);
  }
}

TEST(Chapter01, TapingItBackOnWinsAndReturnsAtOnce) {
  struct Case {
    std::string before;
    std::string command;
  };
  // The flags may be set in either order and through other wordings, and they survive a repeated
  // pick-up and a command that makes no sense.
  const std::vector<Case> cases = {
      {kOrgan + kTape, "plak pik"},
      {kTape + kOrgan, "stop lul"},
      {kOrgan + kTape, "Plak de PENIS vast"},
      {kOrgan + "\"raap plakband\\r\" ", "plakband om je lul"},
      {kOrgan + kTape + "\"pak pik\\r\" \"onzin\\r\" ", "stop pik"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    RunResult r = RunChapter(kToParser + c.before + Command(c.command));
    ASSERT_TRUE(r.ok()) << Explain(r);
    // The script holds no key after the winning command, so a chapter that waited for one before
    // returning would not get through this run.
    const Snap& s = r.final;
    for (int row = 1; row <= 4; ++row) {
      EXPECT_EQ(s.Text(1, row, 4), "    ") << row;
      EXPECT_NE(s.Text(5, row, 1), " ") << row;
    }
    EXPECT_EQ(Trimmed(s.Row(5)), "");
    EXPECT_EQ(Trimmed(s.Row(6)), kFirstPartDone);
    for (int row = 7; row <= 25; ++row) EXPECT_EQ(Trimmed(s.Row(row)), "");
    // The cursor waits at the start of the row under the message, which is where the next chapter
    // goes on writing.
    EXPECT_EQ(s.cursorCol, 1);
    EXPECT_EQ(s.cursorRow, 7);
    EXPECT_EQ(s.Attr(5, 6), 0x07);
  }
}

TEST(Chapter01, PlakPikFirstGivesTheDelayedReplyAfterFiveSeconds) {
  // The waits put one snap on each side of the five-second mark: 4990 ms falls inside the pause,
  // and 20 ms more makes 5010.
  RunResult r = RunChapter(kToParser +
                           "snap \"PLAK PIK\\r\" wait 4990 snap "
                           "wait 20 snap snap " +
                           kWin);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 4u);
  const Snap& before = r.snaps[0];
  const Snap& waiting = r.snaps[1];
  const Snap& after = r.snaps[3];
  // The row is looked up on the later screen, where the new prompt stands below the reply. It
  // serves for the mid-pause screen as well, because nothing scrolls in between.
  const int row = CommandRow(after, "PLAK PIK");
  ASSERT_GT(row, 0) << after.Dump();
  EXPECT_EQ(Trimmed(after.Row(row + 1)), "");
  for (int i = 2; i <= 5; ++i) {
    EXPECT_EQ(after.Text(1, row + i, 3), "   ") << i;
    EXPECT_NE(after.Text(4, row + i, 1), " ") << i;
  }
  const std::string wait = after.Row(row + 3);
  // A result of 0 from rfind with start 0 means the row begins with this text. The rest of the
  // line, ending in ") ligt", is written behind it after the pause.
  EXPECT_EQ(wait.rfind("   wacht... ", 0), 0u) << wait;
  EXPECT_EQ(Trimmed(wait).substr(Trimmed(wait).size() - 6), ") ligt");
  EXPECT_EQ(Trimmed(after.Row(row + 6)), "");
  EXPECT_EQ(Trimmed(after.Row(row + 7)), ">");

  // Mid-pause only "   wacht..." stands on its line.
  EXPECT_EQ(Trimmed(waiting.Row(row + 3)), "   wacht...");
  EXPECT_EQ(Trimmed(waiting.Row(row + 4)), "");
  // The time runs from before the command is typed, so the upper limit leaves 100 ms for the
  // typing and the extra wait.
  EXPECT_GE(after.timeMs - before.timeMs, 5000);
  EXPECT_LT(after.timeMs - before.timeMs, 5100);
}

TEST(Chapter01, RepliesScrollOnlyTheRowsBelowTheScene) {
  std::string script = kToParser;
  // With the prompt sign this is 110 characters: 80 fill the first row and 30 go onto the next. It
  // contains "pak" and "band", so rule 2 answers it.
  const std::string longCommand =
      "pak band " + std::string(100, 'x');  // wraps onto a second row
  for (int i = 0; i < 8; ++i) script += Command("wat " + std::to_string(i));
  script += Command(longCommand) + "snap ";
  RunResult r = RunChapter(script + kWin);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 1u);
  const Snap& s = r.snaps[0];
  EXPECT_EQ(Trimmed(s.Row(1)), kSceneLine1);
  EXPECT_EQ(Trimmed(s.Row(2)),
            "ligt een rol plakband Je afgevallen pik ligt op de grond.");
  EXPECT_EQ(Trimmed(s.Row(3)), "Wat wil je doen?");
  EXPECT_EQ(Trimmed(s.Row(4)), "");
  const std::string echo = ">" + longCommand;
  // A short command uses four rows: itself, an empty row, the reply and another empty row. From
  // row 6, eight of them and the five rows of the long one would put the prompt on row 43, so the
  // window has scrolled 18 rows. "wat 7" thus moves from row 34 to 16, the long command from 38 to
  // 20, and the reply to "wat 4" from 24 to 6.
  EXPECT_EQ(Trimmed(s.Row(25)), ">");
  EXPECT_EQ(Trimmed(s.Row(24)), "");
  EXPECT_EQ(Trimmed(s.Row(23)), kRule2);
  EXPECT_EQ(Trimmed(s.Row(22)), "");
  EXPECT_EQ(s.Row(20), echo.substr(0, 80));
  EXPECT_EQ(Trimmed(s.Row(21)), echo.substr(80));
  EXPECT_EQ(Trimmed(s.Row(19)), "");
  EXPECT_EQ(Trimmed(s.Row(18)), kRule9);
  EXPECT_EQ(Trimmed(s.Row(16)), ">wat 7");
  EXPECT_EQ(Trimmed(s.Row(8)), ">wat 5");
  EXPECT_EQ(Trimmed(s.Row(6)), kRule9);
}

TEST(Chapter01, TheGameStartsWithTheOpening) {
  GameDir dir;
  // Leaving it lying in the next chapter ends the game on the death
  // screen, which stays.
  RunResult r = RunHeadless([] { GameMain(); },
                            "snap " + kToParser + kWin + "2 a b snap c", dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.snaps.size(), 2u);
  EXPECT_EQ(r.snaps[0].Text(1, 1, 21), "Het is : Gepatenteerd");
  // Time 0 shows that the title is there at once, with no pause before it.
  EXPECT_EQ(r.snaps[0].timeMs, 0);
  EXPECT_TRUE(r.snaps[1].Contains("!! Jij bent DOOD !!"));
  // The last key, c, is pressed after the second snap. Equal cells show that it ends the game
  // without clearing or changing the death screen.
  EXPECT_EQ(std::memcmp(r.snaps[1].cells, r.final.cells, kScreenBytes), 0);
}

}  // namespace
