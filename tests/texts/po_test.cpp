// The catalogs' reader: what translators' tools write must come out as the
// texts the screen shows, byte for byte.
#include "tools/po.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tests/pty/captured.h"
#include "tests/temp_path.h"

namespace {

// A failed parse is reported with the parser's own message, but the entries read so far still come
// back: ASSERT_ needs a void function, so callers check the count before indexing.
std::vector<PoEntry> Parse(const std::string& source) {
  std::vector<PoEntry> entries;
  std::string error;
  EXPECT_TRUE(ParsePo(source, entries, error)) << error;
  return entries;
}

TEST(Po, ReadsEntriesAsTheToolsWriteThem) {
  // The raw string leaves the backslashes for the parser to decode.
  auto entries = Parse(R"(# header
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: game/chapters/chapter02_sofa.cpp:17
msgid ""
"\n"
"Je \"zit\" op de bank.\n"
msgstr ""
"\n"
"You \"sit\" on the sofa.\n"

#. TRANSLATORS: exact width
#: setup/menu.cpp:3
msgctxt "yes key"
msgid "j"
msgstr "y"

#, fuzzy
msgid "Oud"
msgstr "Old"

#~ msgid "Weg"
#~ msgstr "Gone"

msgid "tab\there \\ \101\x42 é"
msgstr ""
)");
  // The header with its empty msgid and the "#~" entry are dropped; the fuzzy and the untranslated
  // one stay.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].id, "\nJe \"zit\" op de bank.\n");
  EXPECT_EQ(entries[0].text, "\nYou \"sit\" on the sofa.\n");
  EXPECT_EQ(entries[0].line, 7);
  EXPECT_EQ(entries[1].context, "yes key");
  EXPECT_EQ(entries[1].notes, "TRANSLATORS: exact width\n");
  EXPECT_EQ(entries[0].notes, "");
  // Byte 4 joins context and id, so the same id can have a text per context.
  EXPECT_EQ(PoKey(entries[1].context, entries[1].id), "yes key\x04j");
  EXPECT_TRUE(entries[2].fuzzy);
  EXPECT_FALSE(entries[0].fuzzy);
  // Octal 101 is 65, "A", and hex 42 is 66, "B"; the é stays two UTF-8 bytes.
  EXPECT_EQ(entries[3].id, "tab\there \\ AB \xC3\xA9");
  EXPECT_EQ(entries[3].text, "");
}

TEST(Po, NamesTheLineOfAnError) {
  // Each source comes with a piece of the message it must give; octal 777 is 511, more than a byte
  // holds.
  const char* broken[][2] = {
      {"msgid \"a\"\nmsgstr \"b\n", "line 2"},
      {"msgid \"a\"\n", "without msgstr"},
      {"\"stray\"\n", "line 1"},
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", "line 2"},
      {"msgstr \"b\"\n", "without msgid"},
      {"msgid \"a\"\nmsgstr \"\\777\"\n", "line 2"},  // no byte
  };
  for (auto& [source, expected] : broken) {
    std::vector<PoEntry> entries;
    std::string error;
    EXPECT_FALSE(ParsePo(source, entries, error)) << source;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

#ifdef PO2CPP
// The build stops on a catalog table it could not make, and says why.
TEST(Po2cpp, FailsWithAMessageOnWhatCannotMakeATable) {
  std::string dir = TempPattern("snorkade-po2cpp");
  // mkdtemp fills in the name within dir itself, so the paths below are built only afterwards.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string good = dir + "/good.po", bad = dir + "/bad.po";
  // The temporary stream closes at the semicolon, so the file is complete before the tool reads
  // it.
  std::ofstream(good) << "msgid \"a\"\nmsgstr \"b\"\n";
  std::ofstream(bad) << "msgid \"a\"\nmsgstr \"\\777\"\n";
  const std::string out = dir + "/out.cpp";
  struct Case {
    // On Linux /dev/full opens but refuses every write.
    std::string out, in, said;
  } cases[] = {
      {"/dev/full", good, "cannot write /dev/full"},
      {out, dir, "is a directory"},
      {out, bad, "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out + " kTable " + c.in);
    Captured run = RunCaptured({PO2CPP, c.out, "kTable", c.in});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
  // The same good input now succeeds, so the /dev/full failure came from its output.
  Captured run = RunCaptured({PO2CPP, out, "kTable", good});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::filesystem::remove_all(dir);
}
#endif

}  // namespace
