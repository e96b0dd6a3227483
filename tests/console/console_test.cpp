// The console services as a player sees them on the screen.
#include "console/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "console/backend.h"
#include "console/cp437.h"
#include "console/files.h"
#include "console/headless/headless.h"
#include "tests/harness.h"

using namespace console;

namespace {

// Runs small lambdas as whole programs on a headless console and checks the screen, exit code,
// tones, bells and clock they leave behind. A body writes, moves the cursor or reads keys, while
// the harness feeds it a script of keys on virtual time and hands back a RunResult, whose screen
// is addressed by columns and rows from 1. Checks on the console's own state run inside the lambda
// and come out through EndProgram's code; the others run on the result afterwards. The last test
// skips the harness and drives the console through a recording backend.
RunResult Play(const std::function<void()>& body,
               const std::string& keys = "") {
  return RunHeadless(body, keys);
}

TEST(Console, StartsOnTheWholeScreenInLightGrey) {
  RunResult r = Play([] {
    Write("ab");
    if (CurrentAttr() != 7 || CursorCol() != 3 || CursorRow() != 1)
      EndProgram(1);
  });
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.final.Text(1, 1, 2), "ab");
}

TEST(Console, StartAttributeIsTheCellUnderTheCursorWithoutBlink) {
  RunOptions opt;
  opt.startScreen.assign(kScreenBytes, '\0');
  // A cell is a character byte followed by its attribute byte, so i * 2 + 1 sets attributes only.
  // 0x9E is the blink bit 0x80 over 0x1E, and the program must start with 0x1E.
  for (int i = 0; i < 2000; ++i) opt.startScreen[i * 2 + 1] = '\x9E';
  RunResult r = RunHeadless([] { EndProgram(CurrentAttr()); }, "", opt);
  EXPECT_EQ(r.exitCode, 0x1E) << Explain(r);
}

TEST(Console, SetWindowRejectsBadCorners) {
  struct Case {
    int x1, y1, x2, y2;
    bool accepted;
  } cases[] = {
      {10, 5, 20, 8, true},  {1, 1, 80, 25, true},   {20, 5, 10, 8, false},
      {10, 8, 20, 5, false}, {0, 5, 20, 8, false},   {10, 0, 20, 8, false},
      {10, 5, 81, 8, false}, {10, 5, 20, 26, false}, {5, 5, 6, 5, true},
  };
  for (const Case& c : cases) {
    RunResult r = Play([c] {
      // This gives a rejected call something to leave alone. MoveTo counts inside the window, so
      // (3, 4) is 30 + 2 = 32 across and 10 + 3 = 13 down.
      SetWindow(30, 10, 60, 20);
      MoveTo(3, 4);
      SetWindow(c.x1, c.y1, c.x2, c.y2);
      Write("X");
    });
    ASSERT_TRUE(r.ok()) << Explain(r);
    // Accepted: the cursor went to the new top-left. Rejected: the old
    // window and cursor (32, 13) stay.
    int col = c.accepted ? c.x1 : 32, row = c.accepted ? c.y1 : 13;
    EXPECT_EQ(r.final.Char(col, row), 'X')
        << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
  }
}

TEST(Console, MoveToOutsideTheWindowLeavesTheCursor) {
  struct Case {
    int col, row;
    bool accepted;
  } cases[] = {{1, 1, true},   {11, 3, true}, {0, 2, false}, {2, 0, false},
               {12, 2, false}, {2, 5, false}, {-1, 2, false}};
  for (const Case& c : cases) {
    RunResult r = Play([c] {
      SetWindow(20, 10, 30, 13);  // 11 x 4
      MoveTo(5, 2);
      MoveTo(c.col, c.row);
      Write("Y");
    });
    // Window coordinates start at 1, so (11, 3) in a window that begins at (20, 10) is (30, 12) on
    // the screen. A rejected move leaves the earlier (5, 2), which is (24, 11).
    int col = c.accepted ? 19 + c.col : 24, row = c.accepted ? 9 + c.row : 11;
    EXPECT_EQ(r.final.Char(col, row), 'Y') << c.col << "," << c.row;
  }
}

TEST(Console, WritingWrapsAndScrollsInsideTheWindowOnly) {
  RunResult r = Play([] {
    // Each row gets its own letter, so that a scroll reaching outside the window would show: row 2
    // is 'c', row 3 is 'd', row 5 is 'f'.
    for (int i = 0; i < 2000; ++i) ScreenCells()[i * 2] = 'a' + (i / 80 + 1);
    SetWindow(11, 3, 15, 5);  // 5 x 3
    SetColor(14);
    SetBackground(1);
    Write("12345678901234567");
  });
  ASSERT_TRUE(r.ok()) << Explain(r);
  // 17 chars in a 5-wide, 3-high window: rows 67890, 12345, 67 after one
  // scroll; the scrolled-in row is blanked in the current attribute.
  EXPECT_EQ(r.final.Text(11, 3, 5), "67890");
  EXPECT_EQ(r.final.Text(11, 4, 5), "12345");
  EXPECT_EQ(r.final.Text(11, 5, 5), "67   ");
  EXPECT_EQ(r.final.Attr(15, 5), 0x1E);
  // Outside the window nothing moved.
  EXPECT_EQ(r.final.Text(1, 3, 10), std::string(10, 'd'));
  EXPECT_EQ(r.final.Text(16, 5, 5), std::string(5, 'f'));
  EXPECT_EQ(r.final.Row(2), std::string(80, 'c'));
  EXPECT_EQ(r.final.cursorCol, 13);
  EXPECT_EQ(r.final.cursorRow, 5);
}

// Filling column 80 moves the cursor to row 2 at once, without waiting for another character. The
// line end then goes on from row 2 to row 3.
TEST(Console, AFullRowFollowedByALineEndLeavesAnEmptyRow) {
  RunResult r = Play([] {
    WriteLn(std::string(80, '='));
    Write("next");
  });
  EXPECT_EQ(r.final.Text(1, 3, 4), "next");
  EXPECT_EQ(r.final.Row(2), std::string(80, ' '));
}

TEST(Console, ControlCodes) {
  RunResult r = Play([] {
    SetWindow(5, 2, 40, 10);
    Write("abc\b\bX");  // back two: aXc
    Write("\r>");       // to the left edge of the window
    Write("\nv");       // down one row, same column
    if (CursorCol() != 3 || CursorRow() != 2) EndProgram(1);
    Write("\r\b\bL");                     // backspace stops at the left edge
    // The length is given because a plain C string would end at the leading zero. That zero
    // replaces the v at screen column 6: it is stored as character 0 but reads as a blank in Text.
    Write(std::string("\0\x09\x01", 3));  // glyphs, not controls
    Write("\a");
  });
  EXPECT_EQ(r.final.Text(5, 2, 3), ">Xc");
  EXPECT_EQ(r.final.Text(5, 3, 4), "L ○☺");
  EXPECT_EQ(r.final.Char(6, 3), 0);
  EXPECT_EQ(r.bells, 1);
}

// A colour from 16 up sets the blink bit 0x80 and keeps its low four bits; a background keeps only
// its low three. So 28 on 4 gives 0x80 | 0x40 | 0x0C = 0xCC, and background 8 becomes 0.
TEST(Console, ColoursAndBlink) {
  struct Case {
    int color, background;
    uint8_t attr;
  } cases[] = {{14, 1, 0x1E}, {20, 0, 0x84},  {28, 4, 0xCC},
               {7, 8, 0x07},  {15, 15, 0x7F}, {23, 2, 0xA7}};
  for (const Case& c : cases) {
    RunResult r = Play([c] {
      SetBackground(c.background);
      SetColor(c.color);
      Write("Q");
    });
    EXPECT_EQ(r.final.Attr(1, 1), c.attr) << c.color << "/" << c.background;
  }
}

// The width is a minimum: 12345 in a width of 3 is written in full, a minus sign counts towards
// the width, and without a width no blanks are added.
TEST(Console, NumbersRightAlignedInAWidth) {
  RunResult r = Play([] {
    WriteNum(7, 3);
    Write("|");
    WriteNum(100, 3);
    Write("|");
    WriteNum(12345, 3);
    Write("|");
    WriteNum(-4, 4);
    Write("|");
    WriteNum(0);
  });
  EXPECT_EQ(r.final.Text(1, 1, 20), "  7|100|12345|  -4|0");
}

TEST(Console, ExtendedKeysArriveAsZeroThenScanCode) {
  RunResult r = Play(
      [] {
        // An extended key takes two reads, and KeyReady must stay true between them, or a loop
        // that polls it would stop after the 0. Only the first code of Alt+J is read here.
        int a = GetKey();
        bool ready = KeyReady();
        int b = GetKey();
        int c = GetKey();
        int d = GetKey();
        EndProgram(a == 0 && ready && b == 72 && c == 'x' && d == 0 ? 0 : 1);
      },
      "Up x Alt+J");
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
}

// What a program that was busy for a second finds typed meanwhile: each
// code as a number, after which test code a script of keys was read.
std::string QueuedAfterASecond(const std::string& script) {
  RunResult r = Play(
      [] {
        PauseMs(1000);
        std::string codes;
        while (KeyReady()) {
          // The pause below can only follow the 0 of a leading extended key; a list that starts
          // with 97 or 112 never equals "0 ". It lasts from 1000 to 1100 ms and so lets in a key
          // scripted for 1050.
          codes += std::to_string(GetKey()) + " ";
          // A key typed after the first code was read still finds room.
          if (codes == "0 ") PauseMs(100);
        }
        Write(codes);
      },
      script);
  EXPECT_TRUE(r.ok()) << Explain(r);
  // Long lists wrap, so two rows are joined. Forty times "112 " is 160 cells, exactly two rows of
  // 80; a longer list would be cut off.
  std::string row = r.final.Row(1) + r.final.Row(2);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

// Keys typed 10 ms apart from 100 ms on.
std::string TypedAhead(const std::vector<std::string>& keys) {
  std::string script;
  for (size_t i = 0; i < keys.size(); ++i)
    script += " @" + std::to_string(100 + 10 * i) + " " + keys[i];
  return script;
}

TEST(Console, FifteenKeystrokesWaitAndWhatIsTypedBeyondIsDropped) {
  std::vector<std::string> letters;
  for (char c = 'a'; c <= 't'; ++c) letters.push_back(std::string(1, c));
  // 20 letters: the first 15 wait.
  EXPECT_EQ(QueuedAfterASecond(TypedAhead(letters)),
            "97 98 99 100 101 102 103 104 105 106 107 108 109 110 111");
  // An extended key is one keystroke of two codes.
  std::vector<std::string> rights(16, "Right");
  std::string fifteen;
  for (int i = 0; i < 15; ++i) fifteen += "0 77 ";
  fifteen.pop_back();
  EXPECT_EQ(QueuedAfterASecond(TypedAhead(rights)), fifteen);
  // Reading the 0 of the first makes room for one more.
  EXPECT_EQ(QueuedAfterASecond(TypedAhead(rights) + " @1050 x"),
            fifteen + " 120");
  // Pasted text waits whole; typing on top of it is dropped.
  std::string paste(40, 'p');
  EXPECT_EQ(QueuedAfterASecond("@100 \"" + paste + "\" @200 x"), [] {
    std::string codes;
    for (int i = 0; i < 40; ++i) codes += "112 ";
    codes.pop_back();
    return codes;
  }());
}

// Backspace and Ctrl+S erase one character, Esc and Ctrl+A the whole line; Left, F1, Tab and
// Ctrl+B do nothing. Ctrl+D recalls one character of the previous line at the current position,
// Ctrl+F the rest: after "kl", "kijk om" supplies "jk om". If the new line is already longer than
// the old one, Ctrl+F adds nothing.
TEST(Console, ReadLineEditing) {
  struct Case {
    const char* keys;
    const char* line;
  } cases[] = {
      {"\"hallo\" Enter", "hallo"},
      {"\"hallo\" Backspace Ctrl+S \"p\" Enter", "halp"},
      {"\"weg\" Esc \"ja\" Enter", "ja"},
      {"\"weg\" Ctrl+A \"nee\" Enter", "nee"},
      {"\"ab\" Left F1 Tab Ctrl+B \"c\" Enter", "abc"},
      {"\"kijk om\" Enter Ctrl+D Ctrl+D Enter", "ki"},
      {"\"kijk om\" Enter \"kl\" Ctrl+F Enter", "kljk om"},
      {"\"kijk\" Enter \"kijk en\" Ctrl+F Enter", "kijk en"},
  };
  for (const Case& c : cases) {
    std::string expected = c.line;
    RunResult r = Play(
        [expected] {
          Text line = ReadLine();
          // The recall cases need a line before the one under test, so these two texts are thrown
          // away and another line is read. No case may expect either of them, or the extra read
          // would find no keys.
          if (line == "kijk om") line = ReadLine();
          if (line == "kijk") line = ReadLine();
          Write("[" + line + "]");
          // "[ki]" fills four columns and leaves the cursor at 5, which is 2 + 3. This holds only
          // if Enter also returned to column 1.
          EndProgram(CursorCol() == static_cast<int>(line.size()) + 3 ? 0 : 9);
        },
        c.keys);
    ASSERT_TRUE(r.ok()) << Explain(r);
    int row = r.final.FindRow("[");
    EXPECT_EQ(r.final.Text(1, row, static_cast<int>(expected.size()) + 2),
              "[" + expected + "]")
        << c.keys;
    EXPECT_GE(row, 2) << "Enter moves to the next row";
  }
}

TEST(Console, ReadLineStopsAt126Characters) {
  RunResult r = Play(
      [] {
        Text line = ReadLine();
        EndProgram(static_cast<int>(line.size()));
      },
      "\"" + std::string(130, 'z') + "\" Enter");
  EXPECT_EQ(r.exitCode, 126) << Explain(r);
}

TEST(Console, RandomBelowFromSeedZero) {
  RunResult r = Play([] {
    for (int i = 0; i < 5; ++i) {
      WriteNum(RandomBelow(100), 4);
    }
    SetRandomSeed(0);
    WriteNum(RandomBelow(1000), 5);
  });
  // seed 1 -> 0, 134775814 -> 3, then the recurrence on.
  uint32_t seed = 0;
  std::string expected;
  for (int i = 0; i < 5; ++i) {
    // The recurrence works modulo 2 to the 32nd, so the 32-bit wrap is wanted. The product with
    // the range needs 64 bits, and its upper half is the result: 134775814 * 100 >> 32 = 3.
    seed = seed * 134775813u + 1u;
    std::string n = std::to_string((static_cast<uint64_t>(seed) * 100) >> 32);
    expected += std::string(4 - n.size(), ' ') + n;
  }
  EXPECT_EQ(r.final.Text(1, 1, 20), expected);
  EXPECT_EQ(r.final.Text(1, 1, 8), "   0   3");
  EXPECT_EQ(r.final.Text(21, 1, 5), "    0");
}

TEST(Console, SeedRandomFromTheTimeOfDay) {
  RunOptions opt;
  opt.timeOfDay = {13, 45, 30, 12};
  RunResult r = RunHeadless(
      [] {
        // Seconds and hundredths make the upper 16 bits, hours and minutes the lower, a byte each:
        // 13:45:30.12 gives 0x1E0C0D2D.
        SeedRandom();
        EndProgram(
            RandomSeed() == ((30u * 256 + 12) << 16 | (13 * 256 + 45)) ? 0 : 1);
      },
      "", opt);
  EXPECT_EQ(r.exitCode, 0);
}

TEST(Console, PauseAdvancesTheVirtualClockAndKeepsKeys) {
  RunResult r = Play(
      [] {
        PauseMs(0);
        PauseMs(250);
        bool ready = KeyReady();
        PauseMs(1000);
        Write(ready ? "early" : "late");
        EndProgram(GetKey() == 'q' ? 0 : 1);
      },
      "@600 q");
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  EXPECT_EQ(r.final.Text(1, 1, 4), "late");
  EXPECT_EQ(r.endTimeMs, 1250);
}

// A divisor is the PC timer's clock, about 1193182 Hz, over the frequency and cut to a whole
// number: 7500 gives 159. At 18 it would be about 66288, more than 16 bits hold. Divisor 0 is
// silence.
TEST(Console, TonesAtTheirDivisors) {
  RunResult r = Play([] {
    ToneOn(18);  // too low: ignored
    ToneOn(100);
    PauseMs(60);
    ToneOff();
    PauseMs(10);
    ToneOn(7500);
    PauseMs(25);
  });
  ASSERT_EQ(r.tones.size(), 4u);
  EXPECT_EQ(r.tones[0].divisor, 11931);
  EXPECT_EQ(r.tones[0].timeMs, 0);
  EXPECT_EQ(r.tones[1].divisor, 0);
  EXPECT_EQ(r.tones[1].timeMs, 60);
  EXPECT_EQ(r.tones[2].divisor, 159);
  EXPECT_EQ(r.tones[2].timeMs, 70);
  EXPECT_EQ(r.tones[3].divisor, 0) << "the speaker is off at the end";
  EXPECT_EQ(r.tones[3].timeMs, 95);
}

TEST(Console, ScrollDownARectangleWithAFillAttribute) {
  RunResult r = Play([] {
    for (int i = 0; i < 2000; ++i) ScreenCells()[i * 2] = 'A' + i / 80;
    MoveTo(5, 5);
    // Row 24 takes the 'W' of row 23 and its own 'X' is lost. Row 25 lies outside the rectangle
    // and keeps 'Y'. The cursor must not move with the text.
    ScrollDown(1, 1, 80, 24, 0x07);
    if (CursorCol() != 5 || CursorRow() != 5) EndProgram(1);
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.final.Row(1), std::string(80, ' '));
  EXPECT_EQ(r.final.Row(2), std::string(80, 'A'));
  EXPECT_EQ(r.final.Row(24), std::string(80, 'W'));
  EXPECT_EQ(r.final.Row(25), std::string(80, 'Y'));
}

TEST(Console, CtrlBreakEmptiesTheQueueAndEndsWith255) {
  RunResult r = Play(
      [] {
        Write("bezig");
        PauseMs(100);
        GetKey();
        Write("nooit");
      },
      "@50 a @60 Break");
  EXPECT_EQ(r.exitCode, 255) << Explain(r);
  EXPECT_EQ(r.final.Text(1, 1, 7), "bezig^C");
  EXPECT_EQ(r.final.cursorRow, 2);
  EXPECT_FALSE(r.final.Contains("nooit"));
}

// Whatever ends the program unwinds it first, then the backend ends it
// (a runtime error's message comes last, after the terminal is back).
TEST(Console, EveryEndUnwindsTheProgramBeforeTheBackendEnds) {
  struct Unwound {
    ~Unwound() {
      // Goes straight to descriptor 1, past the console and any stdio buffer, so that r.out shows
      // its true place before a runtime error's message.
      ssize_t ignored = write(1, "unwound\n", 8);
      (void)ignored;
    }
  };
  struct Case {
    const char* what;
    void (*end)();
    const char* keys;
    int code;
    const char* out;
  } cases[] = {
      {"EndProgram", [] { EndProgram(3); }, "", 3, "unwound\n"},
      {"runtime error", [] { RuntimeError(101, "WriteSpeed"); }, "", 101,
       "unwound\nRuntime error 101 at WriteSpeed.\n"},
      {"Ctrl-Break", [] { GetKey(); }, "Break", 255, "unwound\n"},
      {"the end of the program", [] {}, "", 0, "unwound\n"},
  };
  for (const Case& c : cases) {
    RunResult r = Play(
        [&c] {
          Unwound unwound;
          c.end();
        },
        c.keys);
    EXPECT_EQ(r.exitCode, c.code) << c.what << Explain(r);
    EXPECT_EQ(r.out, c.out) << c.what;
  }
}

TEST(Harness, AStarvedScriptFailsWithTheScreen) {
  RunOptions opt;
  opt.expectFailure = true;
  RunResult r = RunHeadless(
      [] {
        Write("wacht op mij");
        GetKey();
        GetKey();
      },
      "a", opt);
  EXPECT_TRUE(r.starved);
  EXPECT_TRUE(r.final.Contains("wacht op mij"));
  EXPECT_NE(Explain(r).find("wacht op mij"), std::string::npos);
}

// Polling does not advance the virtual clock, so the loop would never end by itself. The harness
// has to stop it and report something other than a starved script.
TEST(Harness, AProgramThatSpinsWithoutTimeFails) {
  RunOptions opt;
  opt.expectFailure = true;
  RunResult r = RunHeadless(
      [] {
        for (;;) KeyReady();
      },
      "", opt);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.starved);
}

// A plain snap is taken when the program waits for a key, here before x is typed. A timed one is
// taken when the clock gets there: 700 ms falls in the second pause, after all three words.
TEST(Harness, SnapshotsAtPromptsAndAtTimes) {
  RunResult r = Play(
      [] {
        Write("een");
        GetKey();
        Write(" twee");
        PauseMs(500);
        Write(" drie");
        PauseMs(500);
      },
      "snap x @700 snap");
  ASSERT_EQ(r.snaps.size(), 2u) << Explain(r);
  EXPECT_EQ(r.snaps[0].Row(1).substr(0, 4), "een ");
  EXPECT_EQ(r.snaps[1].Text(1, 1, 13), "een twee drie");
  EXPECT_EQ(r.snaps[1].timeMs, 700);
}

// A backend that types from a list and notes what each wait offered.
class OfferRecorder final : public Backend {
 public:
  std::string keys;  // typed one a wait
  std::vector<std::string> told;

  void Present(const ScreenState&) override {}
  void WaitInput(long long timeoutUs) override {
    if (timeoutUs != 0 && !keys.empty()) {
      ConsolePushKey(static_cast<uint8_t>(keys[0]));
      keys.erase(0, 1);
    }
  }
  // Each look at the clock costs a millisecond. With the keys used up, the final WaitForKeyMs(10)
  // needs this to time out.
  long long NowUs() override { return now += 1000; }  // time goes on
  long long now = 0;
  void SleepUntilUs(long long) override {}
  void Tone(int) override {}
  void Bell() override {}
  TimeOfDay LocalTime() override { return {}; }
  std::string ExePath() override { return "/"; }
  void OfferKeys(KeyOffer::Kind kind, std::string_view codes) override {
    // Indexed by the Kind value, so the words must stand in the order of its enumerators.
    static const char* const kKinds[] = {"any", "keys:", "typing"};
    told.push_back(kKinds[kind] + std::string(codes));
  }
  int Exit(const ProgramEnd&) override { std::abort(); }
};

TEST(Console, KeyWaitsTellWhatAnswersThem) {
  OfferRecorder rec;
  rec.keys = "abcd\r";
  ConsoleStart(&rec);
  GetKey();  // any key
  {
    KeyOffer yesNo("yn");
    GetKey();
    {
      // The brace list keeps the leading zero, which a C string would lose. Code 72 is 'H', as the
      // expected list below spells it.
      KeyOffer arrows(std::string{'\0', 72, '\r'});
      GetKey();
    }
    GetKey();    // yes or no again, told again
    KeyReady();  // a poll tells too, unchanged: not again
  }
  EXPECT_EQ(ReadLine(), "");
  WaitForKeyMs(10);  // after the line: any key
  EXPECT_EQ(rec.told, (std::vector<std::string>{"any", "keys:yn",
                                                std::string("keys:\0H\r", 8),
                                                "keys:yn", "typing", "any"}));
}

}  // namespace
