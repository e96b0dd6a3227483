// The joke file: showing it, adding to it, and the jingle.
#include "game/jokes/jokes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/ending.h"
#include "console/headless/headless.h"
#include "game/shell.h"
#include "tests/harness.h"

using namespace console;

namespace {

// The screen holds rows (code page 437) from row 1 on and blanks below.
void ExpectScreen(const Snap& snap, const std::vector<std::string>& rows,
                  const std::string& what) {
  // All 25 rows are compared, so text left over below the expected rows fails the check too.
  for (int row = 1; row <= 25; ++row) {
    std::string text =
        row <= static_cast<int>(rows.size()) ? rows[row - 1] : "";
    // The padding is done on code page bytes, where one byte is one column. After the conversion
    // to UTF-8 a character such as é takes two bytes, and padding to 80 would come out short.
    text.resize(80, ' ');
    EXPECT_EQ(snap.Row(row), Utf8FromCp437(text)) << what << ", row " << row;
  }
}

// Each wait for a key costs one snapshot and one "x", so Keys(2) gives two snapshots, each taken
// before its key is read.
std::string Keys(int n) { return RepeatKeys(n, "snap x"); }

// The jingle's tones as (ms after its start, hz), 0 hz for off.
std::vector<std::pair<long long, int>> Jingle(long long start) {
  std::vector<std::pair<long long, int>> j;
  long long t = start;
  // Three beeps of 60 ms with 60 ms of silence after each take 360 ms.
  for (int i = 0; i < 3; ++i) {
    j.push_back({t, 100});
    j.push_back({t + 60, 0});
    t += 120;
  }
  // Four sweeps of three 25 ms tones take another 300 ms. One tone replaces the other directly, so
  // there is no off event until the final one at 660 ms.
  for (int i = 0; i < 4; ++i) {
    for (int hz : {7500, 5000, 2500}) {
      j.push_back({t, hz});
      t += 25;
    }
  }
  j.push_back({t, 0});
  return j;
}

// Leaves out the divisor, so that the recorded tones compare directly with the pairs Jingle makes.
std::vector<std::pair<long long, int>> Tones(const RunResult& r) {
  std::vector<std::pair<long long, int>> t;
  for (const ToneEvent& e : r.tones) t.push_back({e.timeMs, e.hz});
  return t;
}

TEST(LaughSound, PlaysTheJingleAndEndsSilentAfter710Ms) {
  RunResult r = RunHeadless([] { LaughSound(); }, "");
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(Tones(r), Jingle(0));
  // The last off event comes at 3 * 120 + 12 * 25 = 660 ms. The run lasts 50 ms longer, and that
  // pause is part of the length checked here.
  EXPECT_EQ(r.endTimeMs, 710);
  EXPECT_EQ(r.tones.back().divisor, 0);
  EXPECT_EQ(r.tones[0].divisor, kTimerClockHz / 100);
}

TEST(ShowJokes, ShowsEachJokeWaitsAndPlaysTheJingle) {
  // The number of screens also sets the number of keys in the script and the number of jingles
  // expected. Text behind the last '#' gets no screen of its own: it is expected in `after`, with
  // no key and no jingle.
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::vector<std::string>> screens;  // rows from row 1
    std::vector<std::string> after;                 // what is left
    int bells = 0;
  } cases[] = {
      {"empty file", "", {}, {}},
      {"no line ends", "A#B#", {{"A"}, {"B"}}, {}},
      {"as AddJoke writes them",
       "Hallo\r\nwereld#\r\nNummer twee#\r\n",
       {{"Hallo", "wereld"}, {"", "Nummer twee"}},
       {}},
      {"text after the last joke", "A#\r\nstaart", {{"A"}}, {"", "staart"}},
      {"'#' inside a line", "een # twee#", {{"een "}, {" twee"}}, {}},
      {"Ctrl-Z ends the text",
       "A#\x1a"
       "B#C#",
       {{"A"}},
       {}},
      {"code page bytes and a bell", "H\x82 \x07#", {{"Hé "_cp}}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    dir.Write("SNORKADE.DAT", c.file);
    // An empty file gives an empty script, so a ShowJokes that waited for a key there would run
    // out of script and fail.
    int waits = static_cast<int>(c.screens.size());
    RunResult r = RunHeadless([] { ShowJokes(); }, Keys(waits), dir);
    ASSERT_TRUE(r.ok()) << Explain(r);
    // The loop below indexes the snapshots by screen, so a wrong count has to stop the test here.
    ASSERT_EQ(r.snaps.size(), c.screens.size());
    for (size_t i = 0; i < c.screens.size(); ++i)
      ExpectScreen(r.snaps[i], c.screens[i], "screen " + std::to_string(i + 1));
    ExpectScreen(r.final, c.after, "after the last joke");
    EXPECT_EQ(r.bells, c.bells);
    // One jingle per joke, each after its key.
    std::vector<std::pair<long long, int>> want;
    for (size_t i = 0; i < c.screens.size(); ++i) {
      // Keys take no virtual time, so joke i starts its jingle after i whole jingles of 710 ms:
      // the second at 710, the third at 1420.
      auto j = Jingle(static_cast<long long>(i) * 710);
      want.insert(want.end(), j.begin(), j.end());
    }
    EXPECT_EQ(Tones(r), want);
  }
}

TEST(ShowJokes, AfterJokesAsAddJokeWritesThemTheCursorWaitsOnRowTwo) {
  GameDir dir;
  // GameDir has already made a file under the upper-case name. It has to go first, or on a
  // case-sensitive file system both names would exist and the test would not show which was
  // opened.
  dir.Remove("SNORKADE.DAT");
  dir.Write("Snorkade.dat", "Een#\r\nTwee#\r\n");  // any case will do
  RunResult r = RunHeadless([] { ShowJokes(); }, "x x", dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  // The screen has been cleared after the last joke. What is left of the file is the line end
  // behind "Twee#", and printing that moves the cursor from row 1 to row 2.
  EXPECT_EQ(r.final.FindRow("Twee"), 0);
  EXPECT_EQ(r.final.cursorCol, 1);
  EXPECT_EQ(r.final.cursorRow, 2);
}

TEST(ShowJokes, MissingFileEndsTheGameAfterOneKey) {
  GameDir dir;
  dir.Remove("SNORKADE.DAT");
  RunResult r = RunHeadless(
      [] {
        // This line and the cursor position show that the message is written where the cursor
        // stands, without clearing the screen.
        WriteLn("staat er al");
        MoveTo(5, 3);
        ShowJokes();
        WriteLn("verder");
      },
      "snap x", dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.snaps.size(), 1u);
  // The text is 26 characters long. The 27th cell checks that a blank follows it.
  EXPECT_EQ(r.snaps[0].Text(5, 3, 27), "! SNORKADE.DAT not found ! ");
  EXPECT_EQ(r.snaps[0].cursorRow, 4);
  EXPECT_EQ(r.snaps[0].cursorCol, 1);
  EXPECT_EQ(r.final.FindRow("staat er al"), 1);
  // The line after the call was never written, so ShowJokes ended the program itself, with exit
  // code 0.
  EXPECT_EQ(r.final.FindRow("verder"), 0);
}

TEST(ShowJokes, ReadOnlyFileIsStillShown) {
  GameDir dir;
  dir.Write("SNORKADE.DAT", "Q#");
  // Without write permission an open for reading and writing is refused to an ordinary user, so
  // showing jokes must manage with read access alone.
  chmod(dir.File("SNORKADE.DAT").c_str(), 0444);
  RunResult r = RunHeadless([] { ShowJokes(); }, "snap x", dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 1u);
  EXPECT_EQ(r.snaps[0].Text(1, 1, 2), "Q ");
}

// AddJoke

TEST(AddJoke, StoresEveryLineAsTypedUntilALineEndsInHash) {
  // The last two cases mark the edge of the 128 bytes searched for Ctrl-Z. With 200 bytes behind
  // it the file is 202 long, the search starts at offset 74 and misses the Ctrl-Z at offset 1.
  // With 127 behind it the file is 129 long, the search starts at offset 1 and finds it, so only
  // "A" stays in front of the new joke.
  struct Case {
    const char* name;
    std::string before, typed, after;
  } cases[] = {
      {"several lines, an empty one among them", "X#\r\n",
       "\"Regel een\" Enter Enter \"  twee  \" Enter \"slot#\" Enter",
       "X#\r\nRegel een\r\n\r\n  twee  \r\nslot#\r\n"},
      {"a lone hash", "", "\"#\" Enter", "#\r\n"},
      {"a blank after the hash goes on", "", "\"a# \" Enter \"b # c#\" Enter",
       "a# \r\nb # c#\r\n"},
      {"code page characters", "", "\"Hé#\" Enter", "H\x82#\r\n"},
      {"Ctrl-Z near the end cut off", "X#\r\n\x1aRommel\x1a", "\"#\" Enter",
       "X#\r\n#\r\n"},
      {"Ctrl-Z further back kept", "A\x1a" + std::string(200, 'y'),
       "\"#\" Enter", "A\x1a" + std::string(200, 'y') + "#\r\n"},
      {"Ctrl-Z just inside the last 128 bytes", "A\x1a" + std::string(127, 'y'),
       "\"#\" Enter", "A#\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    dir.Write("SNORKADE.DAT", c.before);
    // The joke's last Enter is followed by one more wait for a key, and the snapshot taken there
    // shows the laugh.
    RunResult r = RunHeadless([] { AddJoke(); }, c.typed + " snap x", dir);
    ASSERT_TRUE(r.ok()) << Explain(r);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(dir.Read("SNORKADE.DAT"), c.after);
    ASSERT_EQ(r.snaps.size(), 1u);
    EXPECT_EQ(r.snaps[0].Text(25, 24, 31), "Ha ha ha ha ha ha ha ha ha ha. ");
  }
}

TEST(AddJoke, ShowsTheInstructionsAndTypingStartsOnRowFive) {
  GameDir dir;
  RunResult r = RunHeadless([] { AddJoke(); },
                            "snap \"Mop\" snap Enter \"#\" Enter x", dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 2u);
  const Snap& s = r.snaps[0];
  EXPECT_EQ(
      s.Text(8, 1, 66),
      "Oké, schrijf hier maar een mop neer. Zet er ook een afzender bij. ");
  EXPECT_EQ(s.Text(14, 2, 53),
            "Eindig je text met een hekje en druk dan op <Enter>. ");
  EXPECT_EQ(s.Text(22, 3, 38), "Gebruik verder in je text geen hekje. ");
  // Row 4 stays blank between the instructions and the row where typing starts.
  EXPECT_EQ(s.Row(4), std::string(80, ' '));
  EXPECT_EQ(s.cursorCol, 1);
  EXPECT_EQ(s.cursorRow, 5);
  EXPECT_EQ(r.snaps[1].Text(1, 5, 4), "Mop ");
}

TEST(AddJoke, FileProblemsEndWithTheRuntimeError) {
  {
    GameDir dir;
    dir.Remove("SNORKADE.DAT");
    // The script is empty, so the error has to come before the first key is read. If AddJoke
    // opened the file only after the typing, this run would fail for want of keys.
    RunResult r = RunHeadless([] { AddJoke(); }, "", dir);
    EXPECT_EQ(r.exitCode, 2) << Explain(r);
    // Finding the text at position 0 means the output begins with it. What follows "at" is left
    // open here.
    EXPECT_EQ(r.out.rfind("Runtime error 002 at ", 0), 0u) << r.out;
    EXPECT_FALSE(dir.Has("SNORKADE.DAT"));
  }
  {
    GameDir dir;
    dir.Write("SNORKADE.DAT", "X#\r\n\x1a");
    chmod(dir.File("SNORKADE.DAT").c_str(), 0444);
    RunResult r = RunHeadless([] { AddJoke(); }, "", dir);
    EXPECT_EQ(r.exitCode, 5) << Explain(r);
    EXPECT_EQ(r.out.rfind("Runtime error 005 at ", 0), 0u) << r.out;
    // Even the old Ctrl-Z is still there, so nothing was trimmed before the error.
    EXPECT_EQ(dir.Read("SNORKADE.DAT"), "X#\r\n\x1a");
  }
}

// A game that ends while the player types, or a disk that fills up while
// the joke is written, leaves the file exactly as it was.
TEST(AddJoke, JokeReachesTheFileWholeOrNotAtAll) {
  const std::string before = "X#\r\n\x1aRommel";
  {
    GameDir dir;
    dir.Write("SNORKADE.DAT", before);
    // Break comes in the second line, after one line was completed. The old Ctrl-Z and the bytes
    // behind it must still be there, so trimming too has to wait until the joke is finished.
    RunResult r =
        RunHeadless([] { AddJoke(); }, "\"Halve\" Enter \"mop\" Break", dir);
    EXPECT_EQ(r.exitCode, 255) << Explain(r);
    EXPECT_EQ(dir.Read("SNORKADE.DAT"), before);
  }
  {
    GameDir dir;
    dir.Write("SNORKADE.DAT", "X#\r\n");
    RunResult r = RunHeadless(
        [] {
          // Room for a few bytes only: the write fails halfway.
          signal(SIGXFSZ, SIG_IGN);
          // The file holds 4 bytes and the joke needs 100 + 1 + 2 = 103 more, so the write stops
          // at the limit of 64. Ignoring SIGXFSZ turns that into an error from write instead of a
          // killed process. Standard output is a file as well in these runs, so the limit holds
          // for the error line too. Both settings stay inside the child process that RunHeadless
          // forks.
          rlimit limit{64, 64};  // the error line still fits
          setrlimit(RLIMIT_FSIZE, &limit);
          AddJoke();
        },
        "\"" + std::string(100, 'm') + "#\" Enter x", dir);
    EXPECT_EQ(r.exitCode, 101) << Explain(r);
    EXPECT_EQ(r.out.rfind("Runtime error 101 at ", 0), 0u) << r.out;
    // The bytes that did fit have been taken off again, and the file is back at its 4 bytes.
    EXPECT_EQ(dir.Read("SNORKADE.DAT"), "X#\r\n");
  }
}

// Two games adding a joke to one file at the same moment.

// Another program holding the joke file's lock, as flock(1) takes it.
class LockHolder {
 public:
  // A flock lock belongs to the open file description, not to the process. The game opens the file
  // for itself and so meets this lock, although its process is forked from this one.
  explicit LockHolder(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_CLOEXEC)) {
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
  }
  // Closing the descriptor gives up the lock. RunHeadless has waited for its child by then, so no
  // inherited copy keeps it alive.
  ~LockHolder() { close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Tries the lock without waiting, through a fresh open, and reports true only if someone else has
// it. If the try succeeds, the close below gives the lock back at once, so polling with this
// function does not keep the holder out.
bool LockedByOther(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

TEST(AddJoke, WaitsForAHolderOfTheLockAndAppendsBehindWhatItWrote) {
  GameDir dir;
  dir.Write("SNORKADE.DAT", "X#\r\n");
  const std::string file = dir.File("SNORKADE.DAT");
  // A player's script that adds to the file under flock(1).
  const char* argv[] = {"flock",
                        file.c_str(),
                        "sh",
                        "-c",
                        "sleep 0.5; printf 'Van het script#\\r\\n' >> \"$0\"",
                        file.c_str(),
                        nullptr};
  pid_t holder;
  // The argument after the command string becomes "$0" in sh, which is how the script learns the
  // file to append to. The lock is held from before the sleep until sh has ended.
  ASSERT_EQ(posix_spawnp(&holder, "flock", nullptr, nullptr,
                         const_cast<char**>(argv), environ),
            0);
  while (!LockedByOther(file)) usleep(2000);
  // The loop above has seen the lock held, and the script sleeps half a second of real time, so
  // AddJoke normally arrives while the lock is taken.
  RunResult r = RunHeadless([] { AddJoke(); }, "\"Mop#\" Enter x", dir);
  int status = 0;
  waitpid(holder, &status, 0);
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.Read("SNORKADE.DAT"), "X#\r\nVan het script#\r\nMop#\r\n");
}

// The other game read the size before this one and writes its joke there
// a little later: this one must append behind it, not under it.
TEST(AddJoke, AppendsBehindAJokeAnotherGameIsStillWriting) {
  GameDir dir;
  dir.Write("SNORKADE.DAT", "X#\r\n\x1a");
  // The other game is a real second process. It leaves by _exit, so it neither runs the rest of
  // this test nor deletes the directory through GameDir's destructor.
  pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    int fd = open(dir.File("SNORKADE.DAT").c_str(), O_RDWR);
    if (flock(fd, LOCK_EX) != 0) _exit(1);
    usleep(300 * 1000);
    const std::string joke = "Eerst#\r\n";
    // Offset 4 is the end of "X#\r\n", where the old Ctrl-Z stands. A game that settled on its
    // place before it had the lock would also choose 4 and overwrite "Eerst#". The place must be
    // worked out once the lock is held.
    bool ok = ftruncate(fd, 4) == 0 &&
              pwrite(fd, joke.data(), joke.size(), 4) ==
                  static_cast<ssize_t>(joke.size()) &&
              fsync(fd) == 0;
    _exit(ok ? 0 : 1);
  }
  while (!LockedByOther(dir.File("SNORKADE.DAT"))) usleep(2000);
  RunResult r = RunHeadless([] { AddJoke(); }, "\"Daarna#\" Enter x", dir);
  int status = 0;
  waitpid(other, &status, 0);
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.Read("SNORKADE.DAT"), "X#\r\nEerst#\r\nDaarna#\r\n");
}

// A game stopped with the lock held must not freeze the other for ever:
// after a few seconds the append fails as a file in use did on DOS.
TEST(AddJoke, GivesUpOnALockHeldTooLongWithTheFileUnchanged) {
  GameDir dir;
  dir.Write("SNORKADE.DAT", "X#\r\n\x1aRommel");
  LockHolder holder(dir.File("SNORKADE.DAT"));
  // The wait for the lock runs in real time, so it is measured with the steady clock and not with
  // the run's virtual time.
  auto start = std::chrono::steady_clock::now();
  RunResult r = RunHeadless([] { AddJoke(); }, "\"Mop#\" Enter x", dir);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.exitCode, 5) << Explain(r);
  EXPECT_EQ(r.out, "Runtime error 005 at AddJoke.\n");
  EXPECT_EQ(dir.Read("SNORKADE.DAT"), "X#\r\n\x1aRommel");
  EXPECT_GE(waited, std::chrono::milliseconds(3000));
  // The upper bound is wide enough for a slow machine and still below the 60 second alarm that
  // RunHeadless sets for a hang.
  EXPECT_LT(waited, std::chrono::seconds(30));
}

TEST(AddJoke, TwoGamesAddingJokesTogetherKeepEveryJokeWhole) {
  GameDir dir;
  dir.Write("SNORKADE.DAT", "");
  constexpr int kGames = 2, kJokes = 100;
  // Game and number make each joke unique, so a lost or mixed one can be told from the rest.
  auto joke = [](int game, int n) {
    return "Spel " + std::to_string(game) + " mop " + std::to_string(n) +
           " met een lange staart om de kans te vergroten#";
  };
  std::vector<pid_t> games;
  for (int g = 0; g < kGames; ++g) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int n = 0; n < kJokes; ++n) {
        RunResult r = RunHeadless([] { AddJoke(); },
                                  "\"" + joke(g, n) + "\" Enter x", dir);
        // A failed expectation in this child is not seen by the parent's test run. The exit status
        // carries the result across instead.
        if (!r.ok() || r.exitCode != 0) _exit(1);
      }
      _exit(0);
    }
    games.push_back(pid);
  }
  for (pid_t pid : games) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(status, 0);
  }
  std::string file = dir.Read("SNORKADE.DAT");
  std::set<std::string> stored;
  // Cuts the file at its line ends. Text without a line end at the tail means a joke was written
  // only in part.
  for (size_t at = 0; at < file.size();) {
    size_t end = file.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << file;
    stored.insert(file.substr(at, end - at));
    at = end + 2;
  }
  std::set<std::string> added;
  for (int g = 0; g < kGames; ++g)
    for (int n = 0; n < kJokes; ++n) added.insert(joke(g, n));
  // Comparing sets leaves the order free, since either game may get the lock first. A torn or
  // mixed joke would show up as a line that nobody added.
  EXPECT_EQ(stored, added);
  size_t size = 0;
  for (const std::string& j : added) size += j.size() + 2;
  // A set hides duplicates, so the length is checked too: each joke once, plus two bytes for its
  // line end.
  EXPECT_EQ(file.size(), size);
}

// Anything but a regular file under the joke file's name (a link another
// player planted, a pipe) is never written: error 5, the file it points
// to as it was.
TEST(AddJoke, NeverWritesThroughALinkOrIntoAnOddFile) {
  struct Case {
    const char* what;
    void (*make)(const GameDir& dir);
    int error = 5;
  } cases[] = {
      {"link to the player's notes",
       [](const GameDir& dir) {
         ASSERT_EQ(symlink(dir.File("notes.txt").c_str(),
                           dir.File("SNORKADE.DAT").c_str()),
                   0);
       }},
      {"dangling link",
       [](const GameDir& dir) {
         ASSERT_EQ(symlink(dir.File("nieuw.txt").c_str(),
                           dir.File("SNORKADE.DAT").c_str()),
                   0);
       },
       2},  // read through, it is not there
      {"FIFO",
       [](const GameDir& dir) {
         ASSERT_EQ(mkfifo(dir.File("SNORKADE.DAT").c_str(), 0666), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    dir.Write("notes.txt", "Mijn eigen aantekeningen\n");
    dir.Remove("SNORKADE.DAT");
    c.make(dir);
    RunResult r = RunHeadless([] { AddJoke(); }, "\"Mop#\" Enter x", dir);
    EXPECT_EQ(r.exitCode, c.error) << Explain(r);
    EXPECT_EQ(r.out,
              "Runtime error 00" + std::to_string(c.error) + " at AddJoke.\n");
    EXPECT_EQ(dir.Read("notes.txt"), "Mijn eigen aantekeningen\n");
    EXPECT_FALSE(dir.Has("nieuw.txt"));
  }
}

// A game killed at any moment while it adds a joke (the power switch, the
// OOM killer) leaves, once the next game has started, the jokes before it
// or those and the whole new one: never a half joke the next runs into.
TEST(AddJoke, AKillAtAnyMomentLeavesNoHalfJokeBehind) {
  auto lines = [](int n, int width) {
    std::string text;
    for (int i = 0; i < n; ++i) {
      std::string line = "Regel " + std::to_string(i) + " ";
      line.resize(width, 'k');
      text += line + (i + 1 < n ? "\r\n" : "#\r\n");
    }
    return text;
  };
  std::string jokes4k;
  while (jokes4k.size() < 4000) jokes4k += "Een oude grap die blijft.#\r\n";
  struct Case {
    const char* what;
    std::string before, joke;
    int kills;
  } cases[] = {
      {"a small joke", "X#\r\n", lines(1, 40), 200},
      {"a joke crossing 4 KB", jokes4k, lines(3, 70), 200},
      {"a pasted joke of 2,000 lines", "X#\r\n", lines(2000, 60), 150},
  };
  std::mt19937 random(27);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    HeadlessConfig config;
    std::string typed = c.joke.substr(0, c.joke.size() - 2);
    for (size_t at; (at = typed.find("\r\n")) != std::string::npos;)
      typed.replace(at, 2, "\\r");
    ASSERT_EQ(ParseScript("\"" + typed + "\" Enter x", config.script), "");
    config.programDir = dir.path();
    // A game adding the joke, killed after delayUs (< 0: never), counted
    // from its start, from the moment it begins to change the directory
    // (a note, the file's size), or from the moment the file holds part of
    // the joke. The time to its end.
    enum From { kStart, kChange, kPart };
    const std::string file = dir.File("SNORKADE.DAT");
    const off_t before = static_cast<off_t>(c.before.size());
    const off_t after = before + static_cast<off_t>(c.joke.size());
    auto reached = [&](From from) {
      struct stat st;
      if (stat(file.c_str(), &st) != 0) return true;
      if (from == kPart) return st.st_size > before && st.st_size < after;
      return st.st_size != before ||
             access(dir.File(".SNORKADE.DAT.append").c_str(), F_OK) == 0;
    };
    auto run = [&](long long delayUs, From from) {
      dir.Write("SNORKADE.DAT", c.before);
      pid_t pid = fork();
      if (pid == 0) {
        // What the headless console records, read by no one here.
        auto record = std::make_unique<HeadlessRecord>();
        config.record = record.get();
        _exit(RunProgram([&] {
          ConsoleStart(StartHeadless(config));
          AddJoke();
          EndProgram(0);
        }));
      }
      int status = 0;
      bool ended = false;
      if (from != kStart) {
        while (!reached(from) && !ended)
          ended = waitpid(pid, &status, WNOHANG) == pid;
      }
      auto start = std::chrono::steady_clock::now();
      if (!ended) {
        if (delayUs >= 0) {
          if (delayUs > 0) usleep(static_cast<useconds_t>(delayUs));
          kill(pid, SIGKILL);
        }
        waitpid(pid, &status, 0);
      }
      return static_cast<long long>(
          std::chrono::duration_cast<std::chrono::microseconds>(
              std::chrono::steady_clock::now() - start)
              .count());
    };
    long long whole = 0, writing = 0;
    for (int i = 0; i < 3; ++i) {
      whole += run(-1, kStart) / 3;
      writing += run(-1, kChange) / 3;
    }
    ASSERT_EQ(dir.Read("SNORKADE.DAT"), c.before + c.joke);
    int torn = 0, added = 0;
    for (int k = 0; k < c.kills; ++k) {
      // A third of the kills at any moment, a third while the joke is
      // written, a third the moment part of it is in the file.
      From from = static_cast<From>(k % 3);
      long long span = from == kStart ? whole : from == kChange ? writing : 0;
      run(std::uniform_int_distribution<long long>(0, span)(random), from);
      std::string left = dir.Read("SNORKADE.DAT");
      if (left != c.before && left != c.before + c.joke) ++torn;
      RunResult next = RunHeadless([] { CheckFiles(); }, "", dir);
      ASSERT_EQ(next.exitCode, 0) << Explain(next);
      std::string after = dir.Read("SNORKADE.DAT");
      if (after == c.before + c.joke) ++added;
      ASSERT_TRUE(after == c.before || after == c.before + c.joke)
          << "kill " << k << " left " << after.size() << " bytes, "
          << c.before.size() << " before, joke " << c.joke.size();
    }
    // How many kills came in the middle of writing, for the record.
    std::cout << c.what << ": " << torn << " of " << c.kills
              << " kills left the file torn until the next start, " << added
              << " the joke whole\n";
  }
}

}  // namespace
