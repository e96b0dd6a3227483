// Two players sharing one game directory on purpose: real users (made up
// for the test, so it needs root), a group-writable directory, umask 002.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "common/settings.h"
#include "game/jokes/jokes.h"
#include "game/shell.h"
#include "tests/harness.h"

using namespace console;

namespace {

constexpr gid_t kShared = 64270;
constexpr uid_t kAnna = 64271, kBert = 64272;

// Runs body under the headless console as player uid; its exit code.
int AsPlayer(uid_t uid, const GameDir& dir, const std::string& script,
             const std::function<void()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    gid_t groups[] = {kShared};
    if (setgroups(1, groups) != 0 || setresgid(uid, uid, uid) != 0 ||
        setresuid(uid, uid, uid) != 0)
      _exit(98);
    umask(002);
    RunResult r = RunHeadless(body, script, dir);
    _exit(r.ok() ? r.exitCode : 99);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st;
}

// The directory as players share one: their group's, group-writable, new
// files in that group.
class SharedGameDir : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to play two users";
    ASSERT_EQ(chown(dir_.path().c_str(), 0, kShared), 0);
    ASSERT_EQ(chmod(dir_.path().c_str(), 02775), 0);
  }
  // Gives the file name to Anna in the players' group; with mode, that
  // mode too. Whether it could.
  bool Share(const std::string& name, mode_t mode = 0) {
    const std::string path = dir_.File(name);
    return chown(path.c_str(), kAnna, kShared) == 0 &&
           (!mode || chmod(path.c_str(), mode) == 0);
  }
  GameDir dir_;
};

TEST_F(SharedGameDir, EachPlayersSaveAndJokesLeaveTheFilesSharedForTheOther) {
  // The game's own files belong to Anna.
  dir_.Remove("snorkade.ini");
  for (const char* name : {"Snorkade.doc", "SNORKADE.DAT", "setup"})
    ASSERT_TRUE(Share(name, 0664)) << name;
  auto save = [](double speed) { return [speed] { WriteSpeed(speed); }; };
  // Either check that fails ends the program with 0.
  auto starts = [] {
    CheckFiles();
    ReadSpeed();
    EndProgram(7);
  };
  const std::string ini = dir_.File("snorkade.ini");

  ASSERT_EQ(AsPlayer(kAnna, dir_, "", save(kSpeed386)), 0);
  EXPECT_EQ(StatOf(ini).st_mode & 0777, 0664u);
  EXPECT_EQ(StatOf(ini).st_gid, kShared);
  // Bert replaces Anna's file: it stays the group's, writable for her.
  ASSERT_EQ(AsPlayer(kBert, dir_, "", save(kSpeed486)), 0);
  EXPECT_EQ(StatOf(ini).st_mode & 0777, 0664u);
  EXPECT_EQ(StatOf(ini).st_gid, kShared);
  EXPECT_EQ(AsPlayer(kAnna, dir_, "", starts), 7);
  ASSERT_EQ(AsPlayer(kAnna, dir_, "", save(kSpeed486)), 0);
  EXPECT_EQ(AsPlayer(kBert, dir_, "", starts), 7);

  // Both add a joke to the joke file Anna owns; it stays hers.
  const std::string jokes = dir_.Read("SNORKADE.DAT");
  EXPECT_EQ(AsPlayer(kBert, dir_, "\"Van Bert#\" Enter x", AddJoke), 0);
  EXPECT_EQ(AsPlayer(kAnna, dir_, "\"Van Anna#\" Enter x", AddJoke), 0);
  EXPECT_EQ(dir_.Read("SNORKADE.DAT"), jokes + "Van Bert#\r\nVan Anna#\r\n");
  EXPECT_EQ(StatOf(dir_.File("SNORKADE.DAT")).st_uid, kAnna);
  EXPECT_EQ(StatOf(dir_.File("SNORKADE.DAT")).st_mode & 0777, 0664u);
}

// Another player plants links under the names the game writes: neither
// the save nor a joke reaches the file the link points to.
TEST_F(SharedGameDir, LinksAnotherPlayerPlantsAreNeverWrittenThrough) {
  for (const char* name : {"snorkade.ini", "Snorkade.doc", "setup"})
    ASSERT_TRUE(Share(name)) << name;
  // Anna's own notes, and Bert's links to them.
  dir_.Write("notes.txt", "Anna's aantekeningen\n");
  ASSERT_EQ(chown(dir_.File("notes.txt").c_str(), kAnna, kAnna), 0);
  dir_.Remove("SNORKADE.DAT");
  AsPlayer(kBert, dir_, "", [this] {
    symlink(dir_.File("notes.txt").c_str(), dir_.File("SNORKADE.DAT").c_str());
    symlink(dir_.File("notes.txt").c_str(),
            dir_.File("snorkade.ini.new").c_str());
  });
  EXPECT_EQ(AsPlayer(kAnna, dir_, "\"Mop#\" Enter x", AddJoke), 5);
  EXPECT_EQ(AsPlayer(kAnna, dir_, "", [] { WriteSpeed(kSpeed386); }), 0);
  EXPECT_EQ(dir_.Read("notes.txt"), "Anna's aantekeningen\n");
  struct stat st;
  ASSERT_EQ(lstat(dir_.File("snorkade.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// Anna's game was killed while it added a joke, in a directory where
// nobody may remove another's files (sticky, as /tmp): Bert's game cuts
// her half joke off all the same, and later jokes stay whole.
TEST_F(SharedGameDir, AHalfJokeOfAnotherPlayerIsCutOffWhereHerNoteStays) {
  ASSERT_EQ(chmod(dir_.path().c_str(), 03775), 0);  // sticky
  const std::string jokes = "Oud#\r\n";
  for (const char* name : {"snorkade.ini", "Snorkade.doc", "setup"})
    ASSERT_TRUE(Share(name)) << name;
  dir_.Write("SNORKADE.DAT", jokes + "Half");
  ASSERT_TRUE(Share("SNORKADE.DAT", 0664));
  struct stat st = StatOf(dir_.File("SNORKADE.DAT"));
  dir_.Write(".SNORKADE.DAT.append",
             std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " +
                 std::to_string(jokes.size()) + " " +
                 std::to_string(jokes.size() + 40) + "\n");
  ASSERT_TRUE(Share(".SNORKADE.DAT.append", 0664));
  EXPECT_EQ(AsPlayer(kBert, dir_, "\"Van Bert#\" Enter x", AddJoke), 0);
  EXPECT_EQ(AsPlayer(kBert, dir_, "\"Nog een#\" Enter x", AddJoke), 0);
  EXPECT_EQ(AsPlayer(kAnna, dir_, "", [] { CheckFiles(); }), 0);
  EXPECT_EQ(dir_.Read("SNORKADE.DAT"), jokes + "Van Bert#\r\nNog een#\r\n");
}

}  // namespace
