// What the save question leaves on disk.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

#include "tests/setup/setup_helpers.h"

using namespace console;

namespace {

// Longer than the six bytes setup writes, so leftovers of the old file would show in a comparison.
const std::string kOld = "old settings, not six bytes";

// Root ignores file modes; give that up so a read-only file or directory
// refuses writes as it would for the player.
void DropFileOverride() {
  // Version 3 of this interface splits the capability sets over two 32-bit halves, hence two data
  // elements. Pid 0 means the calling thread.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return;
  // Clears the effective bit and leaves the permitted set as it was. If capget fails, nothing is
  // changed.
  data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
  syscall(SYS_capset, &header, data);
}

TEST(SetupSave, YesWritesTheChosenSpeedAsSixBytes) {
  struct Case {
    const char* name;
    const char* keys;  // from the start up to the save question
    const char* bytes;
  };
  // No speed chosen and Pentium 200 give the same bytes. That is why the case that runs past the
  // last entry picks 286 first: had its second visit changed nothing, the file would hold the
  // bytes for 286.
  const Case cases[] = {
      {"no speed chosen", "Down Down Down Enter", "71 E2 58 17 B7 51"},
      {"286", "Down Down Enter Enter Down Enter", "76 8D 97 6E 12 03"},
      {"386", "Down Down Enter Down Enter Down Enter", "76 1B 0D E0 2D 10"},
      {"486", "Down Down Enter Down Down Enter Down Enter",
       "74 AA 82 51 49 1D"},
      {"Pentium 100", "Down Down Enter P P P Enter Down Enter",
       "72 E2 58 17 B7 51"},
      {"Pentium 200", "Down Down Enter P P P P Enter Down Enter",
       "71 E2 58 17 B7 51"},
      // Each visit starts on the first entry again.
      {"286 on a second visit",
       "Down Down Enter Down Down Down Down Enter Enter Enter Down Enter",
       "76 8D 97 6E 12 03"},
      {"Up on the first entry", "Down Down Enter Up Up Enter Down Enter",
       "76 8D 97 6E 12 03"},
      {"Down past the last entry",
       "Down Down Enter Enter Enter P P P P P P P Enter Down Enter",
       "71 E2 58 17 B7 51"},
      {"other screens change nothing",
       "Enter Enter Down Enter Enter Enter Enter Enter x Down Down Enter",
       "71 E2 58 17 B7 51"},
  };
  for (const Case& c : cases) {
    for (const char* yes : {"Y", "y"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + yes);
      GameDir dir;
      // An old file is there for each run, so these cases test replacing it;
      // CreatesTheFileWhenThereIsNone tests the other way.
      dir.Write("snorkade.ini", kOld);
      RunResult r = RunSetup(std::string(c.keys) + " " + yes, dir);
      ASSERT_TRUE(r.ok()) << Explain(r);
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(Hex(dir.Read("snorkade.ini")), c.bytes);
    }
  }
}

TEST(SetupSave, AsksTheQuestionInItsBoxAndEndsOnAClearScreen) {
  GameDir dir;
  RunResult r = RunSetup("Down Down Down Enter snap y", dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 1u);
  const Snap& q = r.snaps[0];
  EXPECT_EQ(q.Text(29, 11, 24), "╔══════════════════════╗");
  EXPECT_EQ(q.Text(29, 12, 24), "║ Save settings? (Y/N) ║");
  EXPECT_EQ(q.Text(29, 13, 24), "╚══════════════════════╝");
  EXPECT_TRUE(AttrRun(q, 29, 12, 24, kWhiteOnBlue));
  EXPECT_EQ(q.Row(10), std::string(80, ' '));
  EXPECT_EQ(q.Row(14), std::string(80, ' '));
  EXPECT_FALSE(q.cursorVisible);

  // The screen after the program has ended: blank rows on a black background, with the cursor back
  // that was hidden during the question.
  for (int row = 1; row <= 25; ++row) {
    ASSERT_EQ(r.final.Row(row), std::string(80, ' ')) << row;
    ASSERT_EQ(r.final.Attr(1, row) >> 4, 0) << row;
  }
  EXPECT_TRUE(r.final.cursorVisible);
  EXPECT_EQ(r.exitCode, 0);
}

TEST(SetupSave, AnyOtherAnswerLeavesTheDiskAlone) {
  for (const char* answer : {"N", "n", "Esc", "Enter", "j", "Up"}) {
    SCOPED_TRACE(answer);
    {
      // 386 is chosen first, so that there is a changed setting which a wrong answer could write.
      GameDir dir;
      dir.Write("snorkade.ini", kOld);
      RunResult r = RunSetup(
          std::string("Down Down Enter Down Enter Down Enter ") + answer, dir);
      ASSERT_TRUE(r.ok()) << Explain(r);
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(dir.Read("snorkade.ini"), kOld);
    }
    {
      GameDir dir;
      // Without the file, a refusal must not create one either.
      dir.Remove("snorkade.ini");
      RunResult r =
          RunSetup(std::string("Down Down Down Enter ") + answer, dir);
      ASSERT_TRUE(r.ok()) << Explain(r);
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_FALSE(dir.Has("snorkade.ini"));
    }
  }
}

TEST(SetupSave, CreatesTheFileWhenThereIsNone) {
  GameDir dir;
  dir.Remove("snorkade.ini");
  RunResult r = RunSetup("Down Down Down Enter y", dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Hex(dir.Read("snorkade.ini")), "71 E2 58 17 B7 51");
}

TEST(SetupSave, WriteFailureIsARuntimeErrorAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    bool readOnlyDir;
  };
  // The file is read-only in both cases; the second locks its directory as well. In a writable
  // directory a read-only file could still be replaced by renaming another over it, and the first
  // case demands that setup reports an error there too.
  for (const Case& c :
       {Case{"read-only file", false}, Case{"read-only directory", true}}) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    dir.Write("snorkade.ini", kOld);
    const std::string ini = dir.File("snorkade.ini");
    ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
    std::string where = dir.path();
    where.pop_back();
    if (c.readOnlyDir) {
      ASSERT_EQ(chmod(where.c_str(), 0555), 0);
    }
    RunResult r = RunHeadless(
        [] {
          // Has to come before SetupMain, or a test run as root would write the file despite its
          // mode.
          DropFileOverride();
          SetupMain();
        },
        "Down Down Enter Enter Down Enter y", dir);
    // The modes go back before the first ASSERT, which returns from the test when it fails and
    // would leave a directory whose entries can't be deleted.
    chmod(where.c_str(), 0755);
    chmod(ini.c_str(), 0644);
    ASSERT_TRUE(r.ok()) << Explain(r);
    EXPECT_EQ(r.exitCode, 5);
    // rfind with position 0 matches at the very start or not at all, so nothing may be printed
    // before the message. The exit code is the same number as in its text.
    EXPECT_EQ(r.out.rfind("Runtime error 005 at ", 0), 0u) << r.out;
    EXPECT_EQ(dir.Read("snorkade.ini"), kOld);
  }
}

}  // namespace
