/*
 * Turns the command line into a started Backend, or ends the process with a message and a status:
 * 2 for a bad option, 1 for a start that fails. StartFrontend names the program after its
 * executable, reads the options into locals and then sets the program language, which decides the
 * edition of the messages after it. Errors, help and version come next, in that order, before the
 * program's directory is prepared. Last it weighs the choice against the terminal and the display,
 * may run setup first, and hands over to the window or the terminal.
 */
#include "console/frontend.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/files.h"
#include "console/gamedir.h"
#include "console/language.h"
#include "console/setupfirst.h"
#include "console/terminal/terminal.h"
#ifndef SNORKADE_WINDOW
// Needs a value, not just an absent macro: StartFrontend also uses it in an ordinary C++
// condition, where an undefined name would not compile.
#define SNORKADE_WINDOW 0
#endif
#if SNORKADE_WINDOW
#include "console/window/window.h"
#endif

#ifndef SNORKADE_VERSION
#define SNORKADE_VERSION "0"
#endif

namespace {

// Any means that no option named a frontend, so the terminal and the display decide. With both
// --terminal and --window given, the later one wins.
enum class Choice { Any, Terminal, Window };

// The name the program is installed under (setup becomes snorkade-setup).
std::string NameOf(const std::string& exe, const ProgramInfo& info) {
  // For /usr/bin/snorkade-setup the last slash is at index 8 and the name is snorkade-setup. A
  // path without a slash, such as the empty one SelfExePath gives on failure, falls back to
  // info.name.
  size_t slash = exe.rfind('/');
  std::string name = slash == std::string::npos ? "" : exe.substr(slash + 1);
  return name.empty() ? info.name : name;
}

// Reflects the option only after SetProgramLanguage has run, so StartFrontend prints nothing
// before that call.
bool English() { return ProgramLanguage() == Language::English; }

// Each branch holds a whole text with two %s, the name and then that edition's summary, so a new
// option needs a line in both.
void Usage(FILE* to, const char* name, const ProgramInfo& info) {
  if (English()) {
    std::fprintf(to,
                 "Usage: %s [OPTION]\n"
                 "%s\n"
                 "\n"
                 "  --terminal  run in this terminal\n"
                 "  --window    run in a window of its own\n"
                 "  --square    in the window square pixels, not 4:3\n"
                 "  --lang nl   the Dutch edition (the default)\n"
                 "  --lang en   the English edition\n"
                 "  --help      show this text\n"
                 "  --version   show the version\n"
                 "  --          end of the options\n",
                 name, info.summaryEnglish);
    return;
  }
  std::fprintf(to,
               "Gebruik: %s [OPTIE]\n"
               "%s\n"
               "\n"
               "  --terminal  in deze terminal draaien\n"
               "  --window    in een eigen venster draaien\n"
               "  --square    in het venster vierkante pixels, geen 4:3\n"
               "  --lang nl   de Nederlandse uitgave (standaard)\n"
               "  --lang en   de Engelse uitgave\n"
               "  --help      deze tekst tonen\n"
               "  --version   de versie tonen\n"
               "  --          einde van de opties\n",
               name, info.summary);
}

void Version(const char* name) {
  std::printf("%s %s\n", name, SNORKADE_VERSION);
  if (English()) {
    std::printf(
        "Licence GPL-2.0-or-later: GNU General Public License version 2 or\n"
        "(at your option) any later version. This is free software: you are\n"
        "free to change and redistribute it. There is NO WARRANTY, to the\n"
        "extent permitted by law.\n");
    return;
  }
  std::printf(
      "Licentie GPL-2.0-or-later: GNU General Public License versie 2 of\n"
      "(naar keuze) een latere versie. Dit is vrije software: je mag haar\n"
      "verspreiden en wijzigen. Er is GEEN GARANTIE, voor zover de wet dat\n"
      "toestaat.\n");
}

// "nl" or "en"; false for anything else.
bool ParseLanguage(const char* code, Language& language) {
  // Exact and case-sensitive: NL or en_US gives false and leaves language as it was.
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
  // A variable that is set but empty counts as no display; either of the two is enough.
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

// The window's title: the game, or its setup.
std::string TitleOf(const std::string& name) {
  return name == "snorkade" ? "Snorkade" : "Snorkade setup";
}

// The window's class: its desktop entry's name (and StartupWMClass).
std::string AppIdOf(const std::string& name) {
  return name == "snorkade" ? "org.snorkade.Snorkade"
                            : "org.snorkade.Snorkade.Setup";
}

// Never returns null: a failed start ends the process with status 1, so the caller passes the
// result on unchecked.
Backend* StartWindowOrFail(const char* name, const IconPicture* icon) {
#if SNORKADE_WINDOW
  // Video drivers without a display (the console's own) are not for us.
  if (!HaveDisplay()) {
    std::fprintf(stderr, "%s: %s\n", name,
                 ForEdition("geen beeldscherm voor een venster",
                            "no display for a window"));
    std::exit(1);
  }
  std::string error;
  if (Backend* window = StartWindow(TitleOf(name), AppIdOf(name), icon, error))
    return window;
  std::fprintf(stderr, "%s: %s\n", name, error.c_str());
#else
  std::fprintf(stderr, "%s: %s\n", name,
               ForEdition("zonder venster gebouwd; speel in een terminal",
                          "built without a window; play in a terminal"));
#endif
  std::exit(1);
}

}  // namespace

Backend* StartFrontend(int argc, char** argv, const ProgramInfo& info) {
  const std::string exe = SelfExePath();
  // Owns the characters that name points to, so it has to live as long as name is used.
  const std::string nameText = NameOf(exe, info);
  const char* name = nameText.c_str();
  Choice choice = Choice::Any;
  bool options = true, help = false, version = false, square = false;
  Language language = Language::Dutch;
  // Every option is read before any is acted on, so that --help and the
  // errors speak the edition asked for.
  enum class Bad { None, Argument, Option, Language } bad = Bad::None;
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
      // In --lang=en index 6 is '=' and the code starts at 7. In a bare --lang index 6 is the
      // terminating zero, so the next argument is the code and i moves past it; --lang --help
      // therefore reports --help as an unknown language.
      const char* code = arg[6] == '='  ? arg + 7
                         : i + 1 < argc ? argv[++i]
                                        : "";
      // ParseLanguage stands first so that it runs even after an earlier error: --foo --lang en
      // still complains about --foo, but in English.
      if (!ParseLanguage(code, language) && bad == Bad::None)
        bad = Bad::Language, badText = code;
    } else if (bad == Bad::None) {
      // A plain word before "--" is reported as an unknown option too; only after "--" is it an
      // unknown argument.
      bad = Bad::Option, badText = arg;
    }
  }
  SetProgramLanguage(language);
  if (bad != Bad::None) {
    const bool en = English();
    const char* what =
        bad == Bad::Argument ? (en ? "unknown argument" : "onbekend argument")
        : bad == Bad::Language
            ? (en ? "unknown language (nl or en)" : "onbekende taal (nl of en)")
            : (en ? "unknown option" : "onbekende optie");
    std::fprintf(stderr, "%s: %s: %s\n", name, what, badText);
    Usage(stderr, name, info);
    std::exit(2);
  }
  if (help) {
    Usage(stdout, name, info);
    // std::exit flushes stdout, so the text needs no flush of its own.
    std::exit(0);
  }
  if (version) {
    Version(name);
    std::exit(0);
  }
  // Both ends must be a terminal: with the output piped elsewhere this is false, and without an
  // option a display then gets the window.
  bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  std::string problem = PrepareProgramDir(exe);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", name, problem.c_str());
#if SNORKADE_WINDOW
    // Started from the desktop, nobody reads stderr.
    if (choice != Choice::Terminal && !terminal && HaveDisplay())
      ShowStartProblem(TitleOf(name), std::string(name) + ": " + problem);
#endif
    std::exit(1);
  }
#if SNORKADE_WINDOW
  if (choice == Choice::Any && !terminal && !HaveDisplay()) {
    std::fprintf(stderr, "%s: %s\n", name,
                 ForEdition("geen terminal en geen beeldscherm",
                            "no terminal and no display"));
    std::exit(1);
  }
#endif
  // An explicit --window counts even without a display, and StartWindowOrFail then reports that. A
  // terminal wins over a display when no option was given.
  const bool window = choice == Choice::Window ||
                      (choice == Choice::Any && !terminal && HaveDisplay());
  // Setup first only where it can show, else the program's own message.
  if (info.setupFirstWithout &&
      (window ? SNORKADE_WINDOW && HaveDisplay() : terminal)) {
    std::string setup = SetupToRunFirst(exe, info.setupFirstWithout);
    if (!setup.empty()) {
      // Setup gets the frontend already settled, not the option as typed, and the same edition, so
      // it need not choose again.
      std::vector<const char*> args = {window ? "--window" : "--terminal",
                                       "--lang", English() ? "en" : "nl"};
      if (square) args.push_back("--square");
      RunSetupFirst(setup, args);
    }
  }
#if SNORKADE_WINDOW
  // Has to come before StartWindowOrFail, which opens the window.
  UseSquarePixels(square);
#endif
  if (window) return StartWindowOrFail(name, info.icon);
  return StartTerminal(name);
}
