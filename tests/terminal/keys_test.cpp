// Terminal input bytes to the key codes the game reads.
#include "console/terminal/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace console;

namespace {

// "97 0+72 break", "p97" when pasted: readable in a failure message.
std::string Show(const std::vector<KeyEvent>& events) {
  std::string s;
  for (const KeyEvent& e : events) {
    if (!s.empty()) s += ' ';
    if (e.pasted) s += 'p';
    switch (e.kind) {
      case KeyEvent::Plain:
        s += std::to_string(e.code);
        break;
      case KeyEvent::Extended:
        s += "0+" + std::to_string(e.code);
        break;
      case KeyEvent::Break:
        s += "break";
        break;
      case KeyEvent::Suspend:
        s += "suspend";
        break;
    }
  }
  return s;
}

// Feeds each chunk as one read, then lets the Esc delay pass.
std::string Decode(const std::vector<std::string>& chunks,
                   std::vector<KeySequence> extra = {}) {
  KeyDecoder d(std::move(extra));
  std::vector<KeyEvent> out;
  for (const auto& c : chunks) d.Feed(c, out);
  d.Flush(out);
  return Show(out);
}

TEST(TerminalKeys, DecodesTheKeyTable) {
  struct Case {
    const char* input;
    const char* codes;
  } cases[] = {
      // Plain keys and controls.
      {"a", "97"},
      {"Z~ ", "90 126 32"},
      {"\r", "13"},
      {"\x1b", "27"},
      {"\t", "9"},
      {"\x08", "8"},
      {"\x7f", "8"},
      {"\x01\x13\x04\x06\x18", "1 19 4 6 24"},
      {"\x03", "break"},
      {"\x1a", "suspend"},
      // Cursor and editing keys, in both the normal and the
      // application form, with and without modifiers.
      {"\x1b[A\x1b[B\x1b[D\x1b[C", "0+72 0+80 0+75 0+77"},
      {"\x1bOA\x1bOB\x1bOD\x1bOC", "0+72 0+80 0+75 0+77"},
      {"\x1b[1;5A\x1b[1;2D", "0+72 0+75"},
      {"\x1b[H\x1b[1~\x1bOH\x1b[7~", "0+71 0+71 0+71 0+71"},
      {"\x1b[F\x1b[4~\x1bOF\x1b[8~", "0+79 0+79 0+79 0+79"},
      {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", "0+73 0+81 0+82 0+83"},
      {"\x1b[3;5~", "0+83"},
      // Function keys.
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "0+59 0+60 0+61 0+62"},
      {"\x1b[11~\x1b[15~\x1b[17~\x1b[21~", "0+59 0+63 0+64 0+68"},
      {"\x1b[23~\x1b[24~", "0+133 0+134"},
      {"\x1b[[A\x1b[[E", "0+59 0+63"},
      {"\x1b[1;2P", "0+59"},
      // Alt+letter, by Esc prefix (either case) or by the high bit.
      {"\x1bj\x1bn\x1bm", "0+36 0+49 0+50"},
      {"\x1bq\x1bp\x1b"
       "a\x1bl\x1bz",
       "0+16 0+25 0+30 0+38 0+44"},
      {"\x1bJ", "0+36"},
      {"\xea", "0+36"},
      {"\x1bO", "0+24"},
      // UTF-8 characters that code page 437 has, and those it has not.
      {"\xc3\xa9\xc3\xab\xc3\xbc", "130 137 129"},
      {"\xe2\x96\x91", "176"},
      {"\xe2\x82\xac", ""},
      {"\xe2\x98\xba", ""},  // a face: not a control key
      {"\xf0\x9f\x98\x80", ""},
      // Terminal reports and unknown keys are not typed.
      {"\x1b[<0;12;3M", ""},
      {"\x1b[99~", ""},
      // Esc that starts nothing.
      {"\x1b\x1b", "27 27"},
      {"\x1b"
       "1",
       "27 49"},
      {"\x1b[", "27 91"},
      // Mixed.
      {"ab\x1b[Ac\r", "97 98 0+72 99 13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode({c.input}), c.codes)
        << "input: " << ::testing::PrintToString(std::string(c.input));
  }
}

TEST(TerminalKeys, TextBetweenThePasteMarksComesAsPasted) {
  struct Case {
    std::vector<std::string> reads;
    const char* codes;
  } cases[] = {
      {{"a\x1b[200~bc\rd\x1b[201~e"}, "97 p98 p99 p13 p100 101"},
      {{"\x1b[200~\xc3\xa9\x1b[A\x1b[201~"}, "p130 p0+72"},
      // Marks and text split over reads; a long paste spans many.
      {{"\x1b[2", "00~x", "y\x1b[20", "1~z"}, "p120 p121 122"},
      {{"\x1b[200~", "a", "\x1b[201~"}, "p97"},
      // Without its end the paste goes on; an end alone is nothing.
      {{"\x1b[200~a", "b"}, "p97 p98"},
      {{"\x1b[201~a"}, "97"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.reads), c.codes)
        << "reads: " << ::testing::PrintToString(c.reads);
  }
}

TEST(TerminalKeys, SequencesSplitOverReadsStayWhole) {
  EXPECT_EQ(Decode({"\x1b", "[", "A"}), "0+72");
  EXPECT_EQ(Decode({"\x1b[1", "5~"}), "0+63");
  EXPECT_EQ(Decode({"\xc3", "\xa9"}), "130");
  EXPECT_EQ(Decode({"\x1b", "j"}), "0+36");
}

TEST(TerminalKeys, EscAloneWaitsThenCountsAsEsc) {
  KeyDecoder d;
  std::vector<KeyEvent> out;
  d.Feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.Pending());
  d.Flush(out);
  EXPECT_FALSE(d.Pending());
  d.Feed("j", out);  // came after the delay: not Alt+J
  EXPECT_EQ(Show(out), "27 106");
  out.clear();
  d.Feed("\x1b[A", out);
  EXPECT_FALSE(d.Pending());
  EXPECT_EQ(Show(out), "0+72");
}

TEST(TerminalKeys, TerminalDescriptionSequencesComeFirst) {
  std::vector<KeySequence> extra = {{"\x1b[99z", 82}, {"\x1bOj", 71}};
  EXPECT_EQ(Decode({"\x1b[99z\x1bOj\x1bOA"}, extra), "0+82 0+71 0+72");
}

TEST(TerminalKeys, LetterScanCodes) {
  const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  int first[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; rows[r][i]; ++i) {
      EXPECT_EQ(LetterScanCode(rows[r][i]), first[r] + i) << rows[r][i];
      EXPECT_EQ(LetterScanCode(rows[r][i] - 32), first[r] + i);
    }
  }
  EXPECT_EQ(LetterScanCode('1'), 0);
  EXPECT_EQ(LetterScanCode('['), 0);
}

}  // namespace
