// The catalogs' reader: what translators' tools write must come out as the
// texts the screen shows, byte for byte.
#include "tools/po.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/temp_path.h"

namespace {

std::vector<PoEntry> Parse(const std::string& source) {
  std::vector<PoEntry> entries;
  std::string error;
  EXPECT_TRUE(ParsePo(source, entries, error)) << error;
  return entries;
}

TEST(Po, ReadsEntriesAsTheToolsWriteThem) {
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
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].id, "\nJe \"zit\" op de bank.\n");
  EXPECT_EQ(entries[0].text, "\nYou \"sit\" on the sofa.\n");
  EXPECT_EQ(entries[0].line, 7);
  EXPECT_EQ(entries[1].context, "yes key");
  EXPECT_EQ(entries[1].notes, "TRANSLATORS: exact width\n");
  EXPECT_EQ(entries[0].notes, "");
  EXPECT_EQ(PoKey(entries[1].context, entries[1].id), "yes key\x04j");
  EXPECT_TRUE(entries[2].fuzzy);
  EXPECT_FALSE(entries[0].fuzzy);
  EXPECT_EQ(entries[3].id, "tab\there \\ AB \xC3\xA9");
  EXPECT_EQ(entries[3].text, "");
}

TEST(Po, NamesTheLineOfAnError) {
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
// po2cpp's exit code and what it said, run by the shell.
int RunPo2cpp(const std::string& args, std::string& said) {
  FILE* p = popen((std::string(PO2CPP) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[1024];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) said.append(buf, n);
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The build stops on a catalog table it could not make, and says why.
TEST(Po2cpp, FailsWithAMessageOnWhatCannotMakeATable) {
  std::string dir = TempPattern("snorkade-po2cpp");
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string good = dir + "/good.po", bad = dir + "/bad.po";
  std::ofstream(good) << "msgid \"a\"\nmsgstr \"b\"\n";
  std::ofstream(bad) << "msgid \"a\"\nmsgstr \"\\777\"\n";
  struct Case {
    std::string args, said;
  } cases[] = {
      {"/dev/full kTable " + good, "cannot write /dev/full"},
      {dir + "/out.cpp kTable " + dir, "is a directory"},
      {dir + "/out.cpp kTable " + bad, "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string said;
    EXPECT_EQ(RunPo2cpp(c.args, said), 1);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
  std::string said;
  EXPECT_EQ(RunPo2cpp(dir + "/out.cpp kTable " + good, said), 0) << said;
  std::filesystem::remove_all(dir);
}
#endif

}  // namespace
