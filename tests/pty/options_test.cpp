// The options both programs take, and what they print where.
#include <gtest/gtest.h>

#include "tests/pty/captured.h"

namespace {

const char* const kPrograms[] = {"snorkade", "setup"};
// Neither a terminal nor a display: the window cannot be chosen by itself.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY"};
// A display that is named but not there: SDL would fall back to drivers
// that show nothing.
const std::vector<std::string> kDeadDisplay = {
    "DISPLAY=:59999", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

// With the window a program holds the console font's GPL-2-only glyphs.
#if SNORKADE_WINDOW
#define PROGRAM_LICENCE "GPL-2.0-only"
#else
#define PROGRAM_LICENCE "GPL-2.0-or-later"
#endif

// A text without a line end comes back whole, because substr takes npos as "to the end".
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// Counts line ends, so a last line that lacks one is not counted.
int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(Options, HelpAndVersionGoToStandardOutput) {
  // A std::string rather than the array's const char*, so that + joins it to the literals below.
  for (std::string name : kPrograms) {
    const std::string program = GAME_DIR "/" + name;
    Captured help = RunCaptured({program, "--help"});
    EXPECT_EQ(help.exitCode, 0) << name;
    EXPECT_EQ(FirstLine(help.out), "Gebruik: " + name + " [OPTIE]");
    // The last entry, two dashes and two blanks, looks for the line on the bare "--", which the
    // other options would otherwise match.
    for (const char* option :
         {"--terminal", "--window", "--help", "--version", "--  "}) {
      EXPECT_NE(help.out.find(option), std::string::npos) << name << option;
    }
    EXPECT_EQ(help.err, "") << name;
    Captured version = RunCaptured({program, "--version"});
    EXPECT_EQ(version.exitCode, 0) << name;
    EXPECT_EQ(FirstLine(version.out), name + " " SNORKADE_VERSION);
    EXPECT_NE(version.out.find("\nCopyright (C) 2026-"), std::string::npos)
        << version.out;
    // The licence depends on the build: PROGRAM_LICENCE is a literal that the compiler joins to
    // the word before it.
    EXPECT_NE(version.out.find("Licentie " PROGRAM_LICENCE), std::string::npos)
        << version.out;
    EXPECT_EQ(version.err, "") << name;
  }
}

// As the GNU tools do: a text that cannot be written is a failure.
TEST(Options, HelpAndVersionFailWhenTheirTextCannotBeWritten) {
  for (std::string name : kPrograms) {
    for (const char* option : {"--help", "--version"}) {
      for (bool full : {true, false}) {
        SCOPED_TRACE(name + " " + option + (full ? " > /dev/full" : " >&-"));
        Captured r = RunCaptured({GAME_DIR "/" + name, option}, {},
                                 full ? StdoutTo::Full : StdoutTo::Closed);
        EXPECT_EQ(r.exitCode, 1);
        // rfind with position 0 tests only the start of the line. What follows the prefix is left
        // open, since a full device and a closed descriptor fail for different reasons.
        EXPECT_EQ(FirstLine(r.err).rfind(name + ": schrijffout: ", 0), 0u)
            << r.err;
      }
    }
  }
}

TEST(Options, AnythingElseIsAnErrorWithTheUsage) {
  for (std::string name : kPrograms) {
    const std::string program = GAME_DIR "/" + name;
    // No short form, no bare word and no value after --help is taken. An empty argument is an
    // unknown option too, and its message then ends in the blank after the colon.
    for (const char* bad : {"--bogus", "-h", "help", "--help=1", ""}) {
      Captured r = RunCaptured({program, bad});
      // Code 2 is for a wrong command line; a right one that cannot be carried out gives 1, as in
      // the tests around this one.
      EXPECT_EQ(r.exitCode, 2) << name << " " << bad;
      EXPECT_EQ(r.out, "") << name << " " << bad;
      EXPECT_EQ(FirstLine(r.err),
                name + ": onbekende optie: " + std::string(bad));
      EXPECT_NE(r.err.find("Gebruik: " + name), std::string::npos) << r.err;
    }
  }
}

// "--" ends the options: an option word after it is no option, and neither
// program takes anything else.
TEST(Options, DoubleDashEndsTheOptions) {
  for (std::string name : kPrograms) {
    const std::string program = GAME_DIR "/" + name;
    // In the third case the first "--" ends the options and the second is an ordinary argument, so
    // it is the one rejected. The --window before it is accepted, and the wrong argument is
    // reported before any window is tried.
    struct Case {
      std::vector<std::string> args;
      std::string rejected;
    } cases[] = {
        {{"--", "--help"}, "--help"},
        {{"--", "--version"}, "--version"},
        {{"--window", "--", "--"}, "--"},
        {{"--", "x"}, "x"},
    };
    for (const Case& c : cases) {
      std::vector<std::string> argv = {program};
      argv.insert(argv.end(), c.args.begin(), c.args.end());
      // Without a display, an argument that slipped through would end in code 1 instead of leaving
      // a window open.
      Captured r = RunCaptured(argv, kNoDisplay);
      EXPECT_EQ(r.exitCode, 2) << name << " -- " << c.rejected;
      EXPECT_EQ(r.out, "") << name << " -- " << c.rejected;
      EXPECT_EQ(FirstLine(r.err), name + ": onbekend argument: " + c.rejected);
      EXPECT_NE(r.err.find("Gebruik: " + name), std::string::npos) << r.err;
    }
    // Options before it count; "--" alone changes nothing.
    Captured help = RunCaptured({program, "--help", "--"});
    EXPECT_EQ(help.exitCode, 0) << name;
    // Nothing is rejected here, so the program gets as far as looking for a place to play and
    // fails on that, with 1 and not 2.
    Captured none = RunCaptured({program, "--"}, kNoDisplay);
    EXPECT_EQ(none.exitCode, 1) << name;
    EXPECT_EQ(none.err.rfind(name + ": ", 0), 0u) << none.err;
  }
}

TEST(Options, NoPlaceToPlayIsOneLineAndExitCodeOne) {
  // Each case needs at least one env entry, because the label built below reads env[0]. A bare
  // name there unsets the variable, so that the tester's own desktop does not change the outcome.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string says;  // after the program's name
  } cases[] = {
      {{}, kNoDisplay, "geen terminal en geen beeldscherm"},
      {{"--terminal"}, {"DISPLAY=:99"}, "dit programma moet in een terminal"},
      {{"--window"}, kNoDisplay, "geen beeldscherm voor een venster"},
      {{}, kDeadDisplay, "geen beeldscherm voor een venster op DISPLAY=:59999"},
      {{"--window"},
       kDeadDisplay,
       "geen beeldscherm voor een venster op DISPLAY=:59999"},
      {{"--window"},
       {"DISPLAY=:59999", "SDL_VIDEODRIVER=offscreen"},
       "geen venster mogelijk: SDL_VIDEODRIVER=offscreen toont geen venster"},
      {{"--window"},
       {"DISPLAY=:59999", "SDL_VIDEODRIVER=dummy"},
       "geen venster mogelijk: SDL_VIDEODRIVER=dummy toont geen venster"},
  };
  for (std::string name : kPrograms) {
    for (const Case& c : cases) {
      std::vector<std::string> argv = {GAME_DIR "/" + name};
      argv.insert(argv.end(), c.args.begin(), c.args.end());
      std::vector<std::string> env = c.env;
      // SDL's start leaves the desktop bus's memory to the process's end.
      env.push_back(
          "LSAN_OPTIONS=print_suppressions=0:suppressions=" LSAN_SUPPRESSIONS);
      // RunCaptured gives /dev/null as input and pipes as output, so the program finds no
      // terminal, even when the tests are started from one.
      Captured r = RunCaptured(argv, env);
      std::string what =
          name + (c.args.empty() ? "" : " " + c.args[0]) + " " + c.env[0];
      EXPECT_EQ(r.exitCode, 1) << what;
      EXPECT_EQ(r.out, "") << what;
      // One line means the reason alone, without the usage that follows a wrong option.
      EXPECT_EQ(Lines(r.err), 1) << what << ": " << r.err;
      EXPECT_EQ(r.err.rfind(name + ": ", 0), 0u) << what << ": " << r.err;
#if SNORKADE_WINDOW  // else both ways out are the terminal's
      EXPECT_EQ(r.err.rfind(name + ": " + c.says, 0), 0u)
          << what << ": " << r.err;
#endif
    }
  }
}

// The edition: --lang nl (the default) or en, also as --lang=en; the usage
// and the errors speak it, wherever on the line it stands.
TEST(Options, LangChoosesTheEditionAndItsWords) {
  for (std::string name : kPrograms) {
    const std::string program = GAME_DIR "/" + name;
    // --lang stands after --help here and before it below: the edition has to be settled before
    // any text is printed.
    Captured help = RunCaptured({program, "--help", "--lang", "en"});
    EXPECT_EQ(help.exitCode, 0) << name;
    EXPECT_EQ(FirstLine(help.out), "Usage: " + name + " [OPTION]...");
    // Both editions name "--lang en" in their help, so a player finds the English one from the
    // Dutch text.
    EXPECT_NE(help.out.find("--lang en"), std::string::npos) << help.out;
    Captured dutch = RunCaptured({program, "--lang=nl", "--help"});
    EXPECT_EQ(FirstLine(dutch.out), "Gebruik: " + name + " [OPTIE]");
    EXPECT_NE(dutch.out.find("--lang en"), std::string::npos) << dutch.out;
    Captured version = RunCaptured({program, "--lang=en", "--version"});
    EXPECT_NE(version.out.find("Licence " PROGRAM_LICENCE), std::string::npos)
        << version.out;
    // An unknown language leaves the edition Dutch, so those errors are in Dutch. The name is
    // matched by case, EN being refused, and a --lang with nothing after it is reported as an
    // empty name. In the fourth case the error is in English although the wrong option comes
    // before --lang.
    struct Case {
      std::vector<std::string> args;
      std::string says;
    } cases[] = {
        {{"--lang", "fr"}, "onbekende taal (nl of en): fr"},
        {{"--lang=EN"}, "onbekende taal (nl of en): EN"},
        {{"--lang"}, "onbekende taal (nl of en): "},
        {{"--bogus", "--lang", "en"}, "unknown option: --bogus"},
        {{"--lang", "en", "--", "x"}, "unknown argument: x"},
    };
    for (const Case& c : cases) {
      std::vector<std::string> argv = {program};
      argv.insert(argv.end(), c.args.begin(), c.args.end());
      Captured r = RunCaptured(argv, kNoDisplay);
      EXPECT_EQ(r.exitCode, 2) << name << " " << c.says;
      EXPECT_EQ(FirstLine(r.err), name + ": " + c.says);
    }
    // The platform's own messages follow the edition too.
    Captured nowhere = RunCaptured({program, "--lang", "en"}, kNoDisplay);
    // The command line is right and only the place to play is lacking, hence 1. The whole of err
    // is compared, so nothing may follow the message.
    EXPECT_EQ(nowhere.exitCode, 1);
#if SNORKADE_WINDOW
    EXPECT_EQ(nowhere.err, name + ": no terminal and no display\n");
#else
    EXPECT_EQ(nowhere.err, name + ": this program must run in a terminal\n");
#endif
  }
}

}  // namespace
