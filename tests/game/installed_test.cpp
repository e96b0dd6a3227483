// The programs installed on the system: shipped files in a read-only data
// directory, each player's files in his own directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/settings.h"
#include "console/files.h"
#include "console/gamedir.h"
#include "console/program.h"
#include "game/jokes/jokes.h"
#include "game/shell.h"
#include "tests/harness.h"

using namespace console;

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied, because setenv may invalidate the pointer that getenv returned. The
  // name is kept as a bare pointer and must outlive the object; the callers pass literals.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    // Tells a variable that was unset from one that was empty, so that the destructor can restore
    // either state.
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// An install under a temporary root, and a player's home beside it.
struct Installed {
  // The order of the members matters: the paths are built from root, and homeEnv needs home.
  // Destruction runs the other way, so the environment is restored before root goes.
  GameDir root;
  std::string bin = root.File("usr/games/");
  std::string data = bin + SNORKADE_DATA_FROM_BIN "/";
  std::string home = root.File("home/");
  std::string player = home + ".local/share/snorkade/";
  // The empty value is only a placeholder. This member is here to remember the caller's value and
  // put it back; the constructor's body then unsets the variable, and tests may change it freely.
  ScopedEnv xdg{"XDG_DATA_HOME", ""};
  ScopedEnv homeEnv{"HOME", home};

  Installed() {
    fs::create_directories(bin);
    fs::create_directories(data);
    fs::create_directories(home);
    root.Write("usr/games/snorkade", "");
    root.Write("usr/games/snorkade-setup", "");
    // The start-up check wants a setup program that can be executed, not just a file of that name.
    chmod((bin + "snorkade-setup").c_str(), 0755);
    Write(data + "Snorkade.doc", "shipped doc\r\n");
    Write(data + "SNORKADE.DAT", "shipped joke\r\n#\r\n");
    Write(data + "Snorkade-en.doc", "shipped English doc\r\n");
    Write(data + "SNORKADE-EN.DAT", "shipped English joke\r\n#\r\n");
    unsetenv("XDG_DATA_HOME");
  }
  // Takes a full path, unlike root.Write, and replaces what was there. The directory must exist
  // already. Binary mode keeps the \r\n line ends byte for byte.
  static void Write(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // A missing file reads as an empty string, so a comparison with expected contents fails instead
  // of crashing.
  static std::string Read(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
      std::fclose(f);
    }
    return bytes;
  }
  // Plays one start of the installed program. The result is empty on success and otherwise the
  // reason for the failure.
  std::string Prepare() const { return PrepareProgramDir(bin + "snorkade"); }
  // Makes a headless run behave as the program in bin, so that it finds the same data and player
  // directories as Prepare.
  RunOptions Options() const {
    RunOptions opt;
    opt.programDir = bin;
    return opt;
  }
};

TEST(Installed, FirstStartMakesThePlayersDirectoryWithTheShippedFiles) {
  Installed in;
  EXPECT_EQ(in.Prepare(), "");
  EXPECT_EQ(Installed::Read(in.player + "Snorkade.doc"), "shipped doc\r\n");
  EXPECT_EQ(Installed::Read(in.player + "SNORKADE.DAT"),
            "shipped joke\r\n#\r\n");
  EXPECT_EQ(Installed::Read(in.player + "SNORKADE-EN.DAT"),
            "shipped English joke\r\n#\r\n");
  EXPECT_EQ(Installed::Read(in.player + "Snorkade-en.doc"),
            "shipped English doc\r\n");
  // Made private, as a new XDG directory should be.
  struct stat st;
  ASSERT_EQ(stat((in.home + ".local").c_str(), &st), 0);
  // The mask drops the file type bits from st_mode. The constructor made home but not .local, so
  // this mode is the one Prepare chose.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Installed, ThePlayersFilesAreNeverReplaced) {
  Installed in;
  fs::create_directories(in.player);
  Installed::Write(in.player + "snorkade.dat", "my joke\r\n#\r\n");
  Installed::Write(in.player + "Snorkade.doc", "my notes\r\n");
  EXPECT_EQ(in.Prepare(), "");
  EXPECT_EQ(Installed::Read(in.player + "snorkade.dat"), "my joke\r\n#\r\n");
  EXPECT_EQ(Installed::Read(in.player + "Snorkade.doc"), "my notes\r\n");
  // The lower-case snorkade.dat counts as the joke file, so no second one is put beside it under
  // the shipped spelling.
  EXPECT_FALSE(fs::exists(in.player + "SNORKADE.DAT"));
  // A file the player removed comes back as shipped.
  fs::remove(in.player + "Snorkade.doc");
  EXPECT_EQ(in.Prepare(), "");
  EXPECT_EQ(Installed::Read(in.player + "Snorkade.doc"), "shipped doc\r\n");
}

// Four first starts at the same moment (a player double-clicking the
// desktop entry): every one of them succeeds and every file is whole.
TEST(Installed, FirstStartsAtOnceAllSucceedWithEveryFileWhole) {
  Installed in;
  // Large enough that the copies take a while.
  const std::string doc(256 * 1024, 'd'), jokes(256 * 1024, 'j');
  Installed::Write(in.data + "Snorkade.doc", doc);
  Installed::Write(in.data + "SNORKADE.DAT", jokes);
  for (int round = 0; round < 40; ++round) {
    std::error_code ec;
    fs::remove_all(in.home + ".local", ec);
    pid_t starts[4];
    for (pid_t& pid : starts) {
      pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) _exit(in.Prepare().empty() ? 0 : 1);
    }
    for (pid_t pid : starts) {
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "round " << round;
    }
    ASSERT_EQ(Installed::Read(in.player + "Snorkade.doc"), doc);
    ASSERT_EQ(Installed::Read(in.player + "SNORKADE.DAT"), jokes);
    ASSERT_EQ(Installed::Read(in.player + "SNORKADE-EN.DAT"),
              "shipped English joke\r\n#\r\n");
    int files = 0;
    for (const auto& e : fs::directory_iterator(in.player)) {
      (void)e;
      ++files;
    }
    // The four shipped files and the record of each documentation.
    ASSERT_EQ(files, 6) << "round " << round;
  }
}

// An upgrade ships a new documentation: a player's copy follows while it is
// the one shipped before; one he changed is his. The jokes and the
// settings never follow, even untouched.
TEST(Installed, TheDocumentationFollowsAnUpgradeUnlessThePlayerChangedIt) {
  struct Case {
    const char* what;
    const char* docName;  // the player's copy after the first start
    const char* mine;     // its bytes then (nullptr: as shipped)
    bool readOnly;
    bool follows;
  } cases[] = {
      {"untouched", "Snorkade.doc", nullptr, false, true},
      {"untouched, renamed", "SNORKADE.DOC", nullptr, false, true},
      {"changed", "Snorkade.doc", "my notes\r\n", false, false},
      {"made read-only", "Snorkade.doc", nullptr, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installed in;
    ASSERT_EQ(in.Prepare(), "");
    Installed::Write(in.player + "snorkade.ini", "my speed");
    const std::string doc = in.player + c.docName;
    // Only the case of the letters changes, so the copy must still be recognised as the same
    // document.
    if (doc != in.player + "Snorkade.doc")
      fs::rename(in.player + "Snorkade.doc", doc);
    if (c.mine) Installed::Write(doc, c.mine);
    // The bytes are still the shipped ones here; the missing write permission alone makes the copy
    // the player's own.
    if (c.readOnly) chmod(doc.c_str(), 0444);
    const std::string before = Installed::Read(doc);
    // Two upgrades in a row: the copy follows to doc 3 only if the record was renewed when doc 2
    // was installed. A copy that stays behind must do so both times.
    for (const char* version : {"doc 2\r\n", "doc 3\r\n"}) {
      Installed::Write(in.data + "Snorkade.doc", version);
      // The shipped jokes change too, so the check after the loop shows that the player's joke
      // file was left alone and not merely copied again with equal bytes.
      Installed::Write(in.data + "SNORKADE.DAT", version);
      EXPECT_EQ(in.Prepare(), "");
      EXPECT_EQ(Installed::Read(doc), c.follows ? version : before);
    }
    EXPECT_EQ(Installed::Read(in.player + "SNORKADE.DAT"),
              "shipped joke\r\n#\r\n");
    EXPECT_EQ(Installed::Read(in.player + "snorkade.ini"), "my speed");
    // Nothing beside the player's files but the records: both editions'
    // documentation and jokes, the settings, a record for each document.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(in.player)) {
      (void)e;
      ++entries;
    }
    // Two documents, two joke files, snorkade.ini and two records make 7. A copy left under a
    // second spelling, or a leftover temporary file, would raise the count.
    EXPECT_EQ(entries, 7);
    EXPECT_TRUE(fs::exists(in.player + ".Snorkade-en.doc.shipped"));
  }
}

// An install from before the record: the player's copy of a documentation
// shipped then follows as well, unless he changed it.
TEST(Installed, DocumentationFromBeforeTheRecordFollowsUnlessChanged) {
  const std::string old = Installed::Read(FIXTURES_DIR "/Snorkade-1.0.0.doc");
  ASSERT_FALSE(old.empty());
  struct Case {
    const char* what;
    std::string mine;
    bool follows;
  } cases[] = {
      {"as 1.0.0 shipped it", old, true},
      {"changed", old + "my notes\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installed in;
    ASSERT_EQ(in.Prepare(), "");
    fs::remove(in.player + ".Snorkade.doc.shipped");
    Installed::Write(in.player + "Snorkade.doc", c.mine);
    EXPECT_EQ(in.Prepare(), "");
    EXPECT_EQ(Installed::Read(in.player + "Snorkade.doc"),
              c.follows ? "shipped doc\r\n" : c.mine);
    if (c.follows) {
      EXPECT_EQ(Installed::Read(in.player + ".Snorkade.doc.shipped"),
                "shipped doc\r\n");
    }
  }
}

TEST(Installed, AnUnusableDirectoryGivesOneLine) {
  Installed in;
  in.root.Write("file", "x");
  // Read-only for its owner: DOS rules, so root is refused too.
  fs::create_directories(in.home + "locked/snorkade");
  chmod((in.home + "locked/snorkade").c_str(), 0555);
  const std::string cases[] = {in.root.File("file") + "/data",
                               in.home + "locked"};
  for (const std::string& xdg : cases) {
    ScopedEnv env("XDG_DATA_HOME", xdg);
    std::string reason = in.Prepare();
    EXPECT_NE(reason, "") << xdg;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    EXPECT_NE(reason.find(xdg), std::string::npos) << reason;
    // The system's own words in English, quoted as such in the Dutch line.
    EXPECT_TRUE(reason.find(" (het systeem meldt: \"") != std::string::npos &&
                reason.ends_with("\")"))
        << reason;
  }
}

// A trailing slash makes no difference, and a relative XDG_DATA_HOME is ignored in favour of HOME,
// as the XDG rules ask.
TEST(Installed, WhereThePlayersDirectoryIs) {
  Installed in;
  struct Case {
    const char* xdg;  // nullptr: unset
    std::string expected;
  } cases[] = {
      {nullptr, in.home + ".local/share/snorkade/"},
      {"/srv/games/", "/srv/games/snorkade/"},
      {"/srv/games", "/srv/games/snorkade/"},
      {"relative/dir", in.home + ".local/share/snorkade/"},
  };
  for (const Case& c : cases) {
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
    EXPECT_EQ(PlayerGameDir(), c.expected) << (c.xdg ? c.xdg : "unset");
    // Clears the value for the next case, since a null xdg relies on the variable being unset.
    unsetenv("XDG_DATA_HOME");
  }
}

TEST(Installed, AGameDirectoryStaysOneWhateverLiesAroundIt) {
  Installed in;
  EXPECT_EQ(InstalledDataDir(in.bin), in.data);
  // One game file beside the program, even an empty one in another spelling, is enough to make bin
  // a game directory that uses its own files.
  Installed::Write(in.bin + "SNORKADE.doc", "");
  EXPECT_EQ(InstalledDataDir(in.bin), "");
  EXPECT_EQ(InstalledDataDir(in.root.path()), "");
}

TEST(Installed, StartUpCheckUsesThePlayersFilesAndTheInstalledSetup) {
  struct Case {
    const char* what;
    mode_t setupMode;  // 0: no setup program
    bool settings;
    const char* firstRow;
  } cases[] = {
      {"all there", 0755, true, ""},
      {"no settings", 0755, false, "Voer eerst SETUP.EXE uit"},
      {"setup not executable", 0644, true,
       "De volgende bestanden missen : "
       "Setup.exe"},
      {"no setup", 0, true, "De volgende bestanden missen : Setup.exe"},
  };
  for (const Case& c : cases) {
    Installed in;
    ASSERT_EQ(in.Prepare(), "");
    const std::string setup = in.bin + Program().setupName;
    if (c.setupMode) {
      chmod(setup.c_str(), c.setupMode);
    } else {
      fs::remove(setup);
    }
    if (c.settings) {
      RunResult w =
          RunHeadless([] { WriteSpeed(kSpeed486); }, "", in.Options());
      ASSERT_EQ(w.exitCode, 0) << Explain(w);
      EXPECT_TRUE(fs::exists(in.player + "snorkade.ini")) << c.what;
      EXPECT_FALSE(fs::exists(in.bin + "snorkade.ini")) << c.what;
    }
    RunResult r = RunHeadless([] { CheckFiles(); }, "x", in.Options());
    ASSERT_TRUE(r.ok()) << c.what << Explain(r);
    EXPECT_EQ(r.final.Row(1).substr(0, std::string(c.firstRow).size()),
              c.firstRow)
        << c.what << Explain(r);
    if (!*c.firstRow) {
      EXPECT_TRUE(r.final.BlankRow(1)) << c.what;
    }
  }
}

TEST(Installed, AJokeGoesIntoThePlayersFileOnly) {
  Installed in;
  ASSERT_EQ(in.Prepare(), "");
  RunResult r =
      RunHeadless([] { AddJoke(); }, "\"Mijn mop#\" Enter x", in.Options());
  ASSERT_TRUE(r.ok()) << Explain(r);
  // The new joke is appended after the shipped one with its own line end, and the typed # stays on
  // the line of the text.
  EXPECT_EQ(Installed::Read(in.player + "SNORKADE.DAT"),
            "shipped joke\r\n#\r\nMijn mop#\r\n");
  // The shipped file serves all players, so it must keep its bytes.
  EXPECT_EQ(Installed::Read(in.data + "SNORKADE.DAT"), "shipped joke\r\n#\r\n");
}

}  // namespace
