/*
 * Settles the options and the surroundings into one started Backend, and leaves through EndProgram
 * wherever that cannot be done. RunInFrontend calls StartFrontend inside RunProgram, so such an
 * ending unwinds to there, before ConsoleStart has received a backend. The program info is set
 * first and the language right after the options are read, because the texts and the frontends
 * that follow depend on them. Help and version finish before the program's directory is prepared;
 * setup, if it is needed, runs just before the chosen frontend starts.
 */
#include "console/frontend/frontend.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/files.h"
#include "console/frontend/setupfirst.h"
#include "console/gamedir.h"
#include "console/language.h"
#include "console/terminal/terminal.h"
#include "snorkade_version.h"
#ifndef SNORKADE_WINDOW
// Gives builds that do not set it a plain 0, which the ?: in Version and the setup condition in
// StartFrontend need as an expression.
#define SNORKADE_WINDOW 0
#endif
#if SNORKADE_WINDOW
#include "console/window/window.h"
#endif

namespace console {

namespace {

// The result of the options alone; StartFrontend combines it with the terminal and display checks,
// and only Any lets those checks pick.
enum class Choice { Any, Terminal, Window };

// The name the program is installed under (setup's differs).
std::string NameOf(const std::string& exe, const ProgramInfo& info) {
  // The part after the last slash: /opt/games/snorkade has it at index 10 and gives snorkade. An
  // empty path or one ending in a slash gives info.name instead.
  size_t slash = exe.rfind('/');
  std::string name = slash == std::string::npos ? "" : exe.substr(slash + 1);
  return name.empty() ? info.name : name;
}

bool English() { return ProgramLanguage() == Language::English; }

// The text Msg returns is itself the format, so every translation must keep exactly two %s, the
// name before the summary.
void Usage(FILE* to, const char* name, const ProgramInfo& info) {
  std::fprintf(to,
               Msg("Gebruik: %s [OPTIE]\n"
                   "%s\n"
                   "\n"
                   "  --terminal  in deze terminal draaien\n"
                   "  --window    in een eigen venster draaien\n"
                   "  --square    in het venster vierkante pixels, geen 4:3\n"
                   "  --lang nl   de Nederlandse uitgave (standaard)\n"
                   "  --lang en   de Engelse uitgave\n"
                   "  --help      deze tekst tonen\n"
                   "  --version   de versie tonen\n"
                   "  --          einde van de opties\n")
                   .c_str(),
               name, English() ? info.summaryEnglish : info.summary);
}

// The code is GPL-2.0-or-later; a program with the window holds the
// console font's glyphs, which are GPL-2.0-only, and so is GPL-2 as a whole.
void Version(const char* name) {
  // The licence text below is picked by SNORKADE_WINDOW when the program is built, so --terminal
  // does not change what a build with the window prints.
  std::printf("%s %s\n%s\n", name, kVersion, kCopyright);
  std::fputs(
      SNORKADE_WINDOW
          ? Msg("Licentie GPL-2.0-only: de code valt onder de GNU GPL versie "
                "2\n"
                "of (naar keuze) een latere versie, de tekens van het "
                "consolefont\n"
                "van het venster onder alleen de GNU GPL versie 2, dus het\n"
                "programma als geheel onder de GNU GPL versie 2.\n")
                .c_str()
          : Msg("Licentie GPL-2.0-or-later: GNU General Public License versie "
                "2\n"
                "of (naar keuze) een latere versie.\n")
                .c_str(),
      stdout);
  std::fputs(
      Msg("Dit is vrije software: je mag haar verspreiden en wijzigen. Er is\n"
          "GEEN GARANTIE, voor zover de wet dat toestaat.\n")
          .c_str(),
      stdout);
}

// As the GNU tools do: text that did not reach standard output (a full
// disk, a closed descriptor) is a failure.
[[noreturn]] void ExitAfterOutput(const char* name) {
  // Output to a file or pipe is buffered, so a full disk may show only at this flush; ferror also
  // catches a write that failed earlier. With stdout on /dev/full, --version ends with 1 instead
  // of 0.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    // Saved at once, since Msg and fprintf may change errno before strerror reads it.
    int err = errno;
    std::fprintf(stderr, "%s: %s: %s\n", name, Msg("schrijffout").c_str(),
                 std::strerror(err));
    EndProgram(1);
  }
  EndProgram(0);
}

// "nl" or "en"; false for anything else.
bool ParseLanguage(const char* code, Language& language) {
  // The whole code must match, so nl_NL or EN is refused; language is written only on success and
  // otherwise keeps its earlier value.
  if (std::strcmp(code, "nl") == 0) {
    language = Language::Dutch;
  } else if (std::strcmp(code, "en") == 0) {
    language = Language::English;
  } else {
    return false;
  }
  return true;
}

bool HaveDisplay() {
  // With DISPLAY empty and WAYLAND_DISPLAY=wayland-0 the answer is true: an empty value is treated
  // like a missing one.
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

// Either a window or an ending with 1, never null. Only the branch with the window reads info,
// hence maybe_unused.
Backend* StartWindowOrFail(const char* name,
                           [[maybe_unused]] const ProgramInfo& info) {
#if SNORKADE_WINDOW
  // Video drivers without a display (the console's own) are not for us.
  if (!HaveDisplay()) {
    std::fprintf(stderr, "%s: %s\n", name,
                 Msg("geen beeldscherm voor een venster").c_str());
    EndProgram(1);
  }
  std::string error;
  if (Backend* window = StartWindow(info.title, info.appId, info.icon, error))
    return window;
  std::fprintf(stderr, "%s: %s\n", name, error.c_str());
#else
  std::fprintf(stderr, "%s: %s\n", name,
               Msg("zonder venster gebouwd; speel in een terminal").c_str());
#endif
  // Both builds reach this after printing their reason; EndProgram does not come back, so no
  // return value is needed here.
  EndProgram(1);
}

}  // namespace

Backend* StartFrontend(int argc, char** argv, const ProgramInfo& info) {
  SetProgramInfo(info);
  const std::string exe = SelfExePath();
  const std::string nameText = NameOf(exe, info);
  const char* name = nameText.c_str();
  Choice choice = Choice::Any;
  // options turns false at "--"; from then on even --help is an unknown argument.
  bool options = true, help = false, version = false, square = false;
  Language language = Language::Dutch;
  // Every option is read before any is acted on, so that --help and the
  // errors speak the edition asked for.
  enum class Bad { None, Argument, Option, Language } bad = Bad::None;
  // Set together with bad and only while bad is None, so the message names the first mistake on
  // the line.
  const char* badText = "";
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!options) {
      // Neither program takes anything but options.
      if (bad == Bad::None) bad = Bad::Argument, badText = arg;
    } else if (std::strcmp(arg, "--") == 0) {
      options = false;
    } else if (std::strcmp(arg, "--help") == 0) {
      help = true;
    } else if (std::strcmp(arg, "--version") == 0) {
      version = true;
    } else if (std::strcmp(arg, "--terminal") == 0) {
      choice = Choice::Terminal;
    } else if (std::strcmp(arg, "--window") == 0) {
      choice = Choice::Window;
    } else if (std::strcmp(arg, "--square") == 0) {
      square = true;
    } else if (std::strcmp(arg, "--lang") == 0 ||
               std::strncmp(arg, "--lang=", 7) == 0) {
      // Index 6 tells the two spellings apart: '=' in --lang=nl, the terminating zero in --lang.
      // The second form takes the following argument and advances i, or the loop would read nl as
      // an option.
      const char* code = arg[6] == '='  ? arg + 7
                         : i + 1 < argc ? argv[++i]
                                        : "";
      // The order of the two tests matters: the language is parsed even when bad is already set,
      // so that an error before --lang en is still reported in English.
      if (!ParseLanguage(code, language) && bad == Bad::None)
        bad = Bad::Language, badText = code;
    } else if (bad == Bad::None) {
      bad = Bad::Option, badText = arg;
    }
  }
  // Must precede the first Msg or English() call, including those for a bad option.
  SetProgramLanguage(language);
  if (bad != Bad::None) {
    // Utf8 holds just a pointer, so these texts have to outlive the statement that picks them.
    const Utf8 what = bad == Bad::Argument   ? Msg("onbekend argument")
                      : bad == Bad::Language ? Msg("onbekende taal (nl of en)")
                                             : Msg("onbekende optie");
    std::fprintf(stderr, "%s: %s: %s\n", name, what.c_str(), badText);
    Usage(stderr, name, info);
    EndProgram(2);
  }
  if (help) {
    Usage(stdout, name, info);
    ExitAfterOutput(name);
  }
  if (version) {
    Version(name);
    ExitAfterOutput(name);
  }
  // Redirecting either stdin or stdout makes this false; --terminal still leads to StartTerminal
  // then, but setup is not run first.
  bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  std::string problem = PrepareProgramDir(exe);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", name, problem.c_str());
#if SNORKADE_WINDOW
    // Started from the desktop, nobody reads stderr.
    if (choice != Choice::Terminal && !terminal && HaveDisplay())
      ShowStartProblem(info.title, std::string(name) + ": " + problem);
#endif
    EndProgram(1);
  }
#if SNORKADE_WINDOW
  if (choice == Choice::Any && !terminal && !HaveDisplay()) {
    std::fprintf(stderr, "%s: %s\n", name,
                 Msg("geen terminal en geen beeldscherm").c_str());
    EndProgram(1);
  }
#endif
  // --terminal makes this false whatever the display. In a build without the window it can still
  // be true, and StartWindowOrFail then says why it cannot start.
  const bool window = choice == Choice::Window ||
                      (choice == Choice::Any && !terminal && HaveDisplay());
  // Setup first only where it can show, else the program's own message.
  if (info.setupFirstWithout &&
      (window ? SNORKADE_WINDOW && HaveDisplay() : terminal)) {
    std::string setup = SetupToRunFirst(exe, info.setupFirstWithout);
    if (!setup.empty()) {
      // The pointers are string literals, so the list may be passed on without copies. It repeats
      // what was settled here, so setup opens in the same frontend and edition.
      std::vector<const char*> args = {window ? "--window" : "--terminal",
                                       "--lang", English() ? "en" : "nl"};
      if (square) args.push_back("--square");
      RunSetupFirst(setup, args, !window);
    }
  }
#if SNORKADE_WINDOW
  // Set on each start, also to false, and ahead of the window's creation below.
  UseSquarePixels(square);
#endif
  if (window) return StartWindowOrFail(name, info);
  return StartTerminal(name);
}

}  // namespace console
