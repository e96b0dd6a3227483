// snorkade.ini: the six-byte real format and ReadSpeed.
#include "common/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "console/language.h"
#include "kit/screenkit.h"
#include "tests/harness.h"

using namespace console;

namespace {

// Builds the string byte by byte, so zero bytes stay part of it, where a plain C string would end
// at the first one.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

// Each speed with its stored form: an exponent byte, then the fraction with its lowest byte first.
// The last two rows differ by one in the exponent alone, so one speed is half the other: 0x71
// gives about 1.638 times 2^-16, or 0.000025.
struct Value {
  double value;
  Real6 bytes;
} const kValues[] = {
    {kSpeed286, {0x76, 0x8D, 0x97, 0x6E, 0x12, 0x03}},
    {kSpeed386, {0x76, 0x1B, 0x0D, 0xE0, 0x2D, 0x10}},
    {kSpeed486, {0x74, 0xAA, 0x82, 0x51, 0x49, 0x1D}},
    {kSpeedPentium100, {0x72, 0xE2, 0x58, 0x17, 0xB7, 0x51}},
    {kSpeedPentium200, {0x71, 0xE2, 0x58, 0x17, 0xB7, 0x51}},
};

TEST(Real6, TheFiveSpeedValuesByteForByte) {
  for (const Value& v : kValues) {
    EXPECT_EQ(ToReal6(v.value), v.bytes) << v.value;
    EXPECT_NEAR(FromReal6(v.bytes), v.value, v.value * 1e-11);
  }
  // Both have exponent 0x76, so the fraction decides: its top byte is 0x10 in the one and 0x03 in
  // the other, about 0.00055 against 0.0005.
  EXPECT_GT(FromReal6(kValues[1].bytes), FromReal6(kValues[0].bytes));
}

TEST(Real6, ZeroSignAndRoundTrip) {
  // An exponent byte of 0 means zero, whatever the other five bytes hold.
  EXPECT_EQ(FromReal6({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0);
  EXPECT_EQ(ToReal6(0), (Real6{0, 0, 0, 0, 0, 0}));
  // The exponent is biased by 0x81, so 0x81 with an empty fraction is 1.0. The top bit of the last
  // byte is the sign.
  EXPECT_EQ(FromReal6({0x81, 0, 0, 0, 0, 0}), 1.0);
  EXPECT_EQ(FromReal6({0x81, 0, 0, 0, 0, 0x80}), -1.0);
  for (double d : {-2.5, 3.0, 1e-30, 123456.789})
    EXPECT_NEAR(FromReal6(ToReal6(d)), d, std::abs(d) * 1e-11) << d;
}

// Runs ReadSpeed in the given directory and gets the number back from the first screen row.
// std::to_string writes six decimals, just enough for 0.000025. A nonzero exit code gives -1,
// which no speed in these tests equals; a caller that needs the exit code or the output passes
// out.
double SpeedRead(const GameDir& dir, RunResult* out = nullptr) {
  RunResult r = RunHeadless(
      [] {
        double s = ReadSpeed();
        Write(std::to_string(s));
      },
      "", dir);
  if (out) *out = r;
  std::string row = r.final.Row(1);
  return r.exitCode == 0 ? std::atof(row.c_str()) : -1;
}

TEST(ReadSpeed, ReadsTheFirstSixBytes) {
  GameDir dir;
  // A new GameDir already holds a settings file, with the 0.000025 of kSpeedPentium200.
  EXPECT_NEAR(SpeedRead(dir), 0.000025, 1e-9);
  // The seventh byte must be ignored.
  dir.Write("snorkade.ini", Bytes({0x76, 0x8D, 0x97, 0x6E, 0x12, 0x03, 0x99}));
  EXPECT_NEAR(SpeedRead(dir), 0.0005, 1e-9);
  dir.Write("snorkade.ini", Bytes({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(SpeedRead(dir), 0.0);
}

TEST(ReadSpeed, AShortFileIsRuntimeError100) {
  GameDir dir;
  dir.Write("snorkade.ini", Bytes({0x71, 0xE2, 0x58}));
  RunResult r;
  SpeedRead(dir, &r);
  EXPECT_EQ(r.exitCode, 100) << Explain(r);
  // rfind from position 0 tests the beginning of the output, so the place named after "at" may be
  // anything.
  EXPECT_EQ(r.out.rfind("Runtime error 100 at ", 0), 0u) << r.out;
}

TEST(ReadSpeed, AMissingOrReadOnlyFileGivesTheTwoLineMessage) {
  // Lack of write permission is treated like a missing file, even though ReadSpeed is asked for
  // nothing but a value. Both end with exit code 0, not with a runtime error.
  for (bool readOnly : {false, true}) {
    GameDir dir;
    if (readOnly)
      chmod(dir.File("snorkade.ini").c_str(), 0444);
    else
      dir.Remove("snorkade.ini");
    RunResult r;
    SpeedRead(dir, &r);
    EXPECT_EQ(r.exitCode, 0) << Explain(r);
    EXPECT_EQ(r.final.Text(1, 1, 50),
              "AAAAAAAAAHHHHHHHH, Er is een fout in het programma");
    EXPECT_EQ(r.final.Text(1, 2, 32), "Dat is natuurlijk jouw schuld...");
  }
}

TEST(ReadSpeed, TheEnglishEditionGivesTheMessageInEnglish) {
  GameDir dir;
  dir.Remove("snorkade.ini");
  RunResult r = RunHeadless(
      [] {
        SetProgramLanguage(Language::English);
        ReadSpeed();
      },
      "", dir);
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  // Text returns a fixed number of cells, so the shorter English lines are expected with the blank
  // that fills them to 50 and 32.
  EXPECT_EQ(r.final.Text(1, 1, 50),
            "AAAAAAAAAHHHHHHHH, there's a fault in the program ");
  EXPECT_EQ(r.final.Text(1, 2, 32), "That's your fault, of course... ");
}

TEST(WriteSpeed, ReplacesTheFileWithSixBytes) {
  GameDir dir;
  // Longer than six bytes on purpose: an overwrite without shortening would leave some of the x's
  // behind.
  dir.Write("snorkade.ini", std::string(40, 'x'));
  RunResult r = RunHeadless([] { WriteSpeed(kSpeed386); }, "", dir);
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  EXPECT_EQ(dir.Read("snorkade.ini"),
            Bytes({0x76, 0x1B, 0x0D, 0xE0, 0x2D, 0x10}));
}

TEST(WriteSpeed, AFailureEndsInTheRuntimeErrorAndKeepsTheOldFile) {
  GameDir dir;
  // No name can be added to or replaced in a directory of mode 0555, though the settings file
  // itself stays writable. This needs an ordinary user, since root is not held back by mode bits.
  chmod(dir.path().c_str(), 0555);
  RunResult r = RunHeadless([] { WriteSpeed(kSpeed386); }, "", dir);
  // Put back before the checks, as files in the directory could not be removed otherwise.
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(r.exitCode, 5) << Explain(r);
  EXPECT_EQ(r.out, "Runtime error 005 at WriteSpeed.\n");
  EXPECT_EQ(dir.Read("snorkade.ini"),
            Bytes({0x71, 0xE2, 0x58, 0x17, 0xB7, 0x51}));
}

// Nothing the save writes goes through a link: a settings file that is
// no regular file is refused (error 5) with every file as it was, and a
// name planted beside it (the old fixed temporary name) changes nothing.
TEST(WriteSpeed, NeverWritesThroughALinkAndNoPlantedNameStopsIt) {
  const std::string kOld = Bytes({0x71, 0xE2, 0x58, 0x17, 0xB7, 0x51});
  const std::string kNew = Bytes({0x76, 0x1B, 0x0D, 0xE0, 0x2D, 0x10});
  // Each make function prepares one obstacle in a fresh directory. Obstacles at the settings
  // file's own name must give error 5; those at the name beside it must not matter.
  struct Case {
    const char* what;
    void (*make)(const GameDir& dir);
    int exitCode;
  } cases[] = {
      {"settings file a link to the player's notes",
       [](const GameDir& dir) {
         dir.Remove("snorkade.ini");
         symlink(dir.File("notes.txt").c_str(),
                 dir.File("snorkade.ini").c_str());
       },
       5},
      {"settings file a FIFO",
       [](const GameDir& dir) {
         // Simply opening a FIFO for writing waits until there is a reader, so a save that did
         // this would hang rather than fail.
         dir.Remove("snorkade.ini");
         mkfifo(dir.File("snorkade.ini").c_str(), 0666);
       },
       5},
      {"snorkade.ini.new a link to the player's notes",
       [](const GameDir& dir) {
         symlink(dir.File("notes.txt").c_str(),
                 dir.File("snorkade.ini.new").c_str());
       },
       0},
      {"a read-only snorkade.ini.new left over",
       [](const GameDir& dir) {
         dir.Write("snorkade.ini.new", "oud");
         chmod(dir.File("snorkade.ini.new").c_str(), 0444);
       },
       0},
      {"a directory snorkade.ini.new",
       [](const GameDir& dir) {
         mkdir(dir.File("snorkade.ini.new").c_str(), 0755);
       },
       0},
      {"a FIFO snorkade.ini.new",
       [](const GameDir& dir) {
         mkfifo(dir.File("snorkade.ini.new").c_str(), 0666);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    dir.Write("notes.txt", "Mijn eigen aantekeningen\n");
    c.make(dir);
    RunResult r = RunHeadless([] { WriteSpeed(kSpeed386); }, "", dir);
    EXPECT_EQ(r.exitCode, c.exitCode) << Explain(r);
    EXPECT_EQ(dir.Read("notes.txt"), "Mijn eigen aantekeningen\n");
    struct stat st;
    // lstat looks at the name itself. stat would follow the link to the notes and report a regular
    // file, hiding whether the link is still there.
    ASSERT_EQ(lstat(dir.File("snorkade.ini").c_str(), &st), 0);
    if (c.exitCode == 0) {
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(dir.Read("snorkade.ini"), kNew);
    } else {
      EXPECT_EQ(r.out, "Runtime error 005 at WriteSpeed.\n");
      EXPECT_FALSE(S_ISREG(st.st_mode));
    }
  }
}

// A sorted set, so two listings compare equal whatever order the directory gives its entries in.
std::set<std::string> Names(const GameDir& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.insert(e.path().filename());
  return names;
}

// Two setups saving at the same moment: both end well, the file holds
// the value one of them saved, whole, and no temporary file stays.
TEST(WriteSpeed, TwoSavesAtOnceBothSucceedAndOneValueStands) {
  GameDir dir;
  const std::set<std::string> before = Names(dir);
  const double values[] = {kSpeed286, kSpeed486};
  // The two savers do not meet at the same point each time, so many rounds give a clash more
  // chances to show.
  for (int round = 0; round < 60; ++round) {
    pid_t savers[2];
    for (int i = 0; i < 2; ++i) {
      savers[i] = fork();
      ASSERT_GE(savers[i], 0);
      if (savers[i] == 0) {
        double value = values[i];
        RunResult r = RunHeadless([value] { WriteSpeed(value); }, "", dir);
        // _exit ends the child here, without running the parent's copied cleanup or test code. 99
        // marks a run that was not ok, apart from the exit code of the program.
        _exit(r.ok() ? r.exitCode : 99);
      }
    }
    for (pid_t pid : savers) {
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "round " << round << ": " << status;
    }
    std::string file = dir.Read("snorkade.ini");
    const Real6 a = ToReal6(values[0]), b = ToReal6(values[1]);
    // The two stored values differ in all six bytes, so a file mixed from both, or cut short,
    // matches neither.
    ASSERT_TRUE(file == std::string(a.begin(), a.end()) ||
                file == std::string(b.begin(), b.end()))
        << "round " << round;
    ASSERT_EQ(Names(dir), before) << "round " << round;
  }
}

// A settings file replaced keeps its mode (a shared, group-writable one
// stays so); a new one gets what the umask gives.
TEST(WriteSpeed, KeepsTheModeOfTheFileItReplacesAndANewOneFollowsTheUmask) {
  GameDir dir;
  chmod(dir.File("snorkade.ini").c_str(), 0664);
  RunResult r = RunHeadless(
      [] {
        // This umask would turn 0664 into 0644, so the group's write bit survives only if the save
        // sets the old mode itself.
        umask(022);
        WriteSpeed(kSpeed386);
      },
      "", dir);
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  struct stat st;
  ASSERT_EQ(stat(dir.File("snorkade.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0664u);
  dir.Remove("snorkade.ini");
  r = RunHeadless(
      [] {
        // With no old file there is no mode to keep: 0666 without the bits of 007 gives 0660.
        umask(007);
        WriteSpeed(kSpeed386);
      },
      "", dir);
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  ASSERT_EQ(stat(dir.File("snorkade.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
}

}  // namespace
