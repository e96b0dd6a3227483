#include "console/frontend.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/terminal/terminal.h"
#if SNORKADE_WINDOW
#include "console/window/window.h"
#endif

#ifndef SNORKADE_VERSION
#define SNORKADE_VERSION "0"
#endif

namespace {

enum class Choice { Any, Terminal, Window };

void Usage(FILE* to, const ProgramInfo& info) {
  std::fprintf(to,
               "Gebruik: %s [OPTIE]\n"
               "%s\n"
               "\n"
               "  --terminal  in deze terminal spelen\n"
               "  --window    in een eigen venster spelen\n"
               "  --help      deze tekst tonen\n"
               "  --version   de versie tonen\n",
               info.name, info.summary);
}

bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

Backend* StartWindowOrFail(const ProgramInfo& info) {
#if SNORKADE_WINDOW
  std::string name = info.name, error;
  std::string title = name == "snorkade" ? "Snorkade" : "Snorkade " + name;
  if (Backend* window = StartWindow(title, error)) return window;
  std::fprintf(stderr, "%s: geen venster mogelijk: %s\n", info.name,
               error.c_str());
#else
  std::fprintf(stderr, "%s: zonder venster gebouwd; speel in een terminal\n",
               info.name);
#endif
  std::exit(1);
}

}  // namespace

Backend* StartFrontend(int argc, char** argv, const ProgramInfo& info) {
  Choice choice = Choice::Any;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0) {
      Usage(stdout, info);
      std::exit(0);
    } else if (std::strcmp(arg, "--version") == 0) {
      std::printf("%s %s\n", info.name, SNORKADE_VERSION);
      std::exit(0);
    } else if (std::strcmp(arg, "--terminal") == 0) {
      choice = Choice::Terminal;
    } else if (std::strcmp(arg, "--window") == 0) {
      choice = Choice::Window;
    } else {
      std::fprintf(stderr, "%s: onbekende optie: %s\n", info.name, arg);
      Usage(stderr, info);
      std::exit(2);
    }
  }
  bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (choice == Choice::Window ||
      (choice == Choice::Any && !terminal && HaveDisplay()))
    return StartWindowOrFail(info);
  return StartTerminal();
}
