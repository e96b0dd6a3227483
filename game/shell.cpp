#include "game/shell.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "common/product.h"
#include "console/files.h"
#include "console/gamedir.h"
#include "console/language.h"
#include "game/chain.h"
#include "game/jokes/jokes.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

std::string InGameDir(const char* name) {
  return ResolveInDir(ProgramDir(), name);
}

bool SetupPresent() {
  // Installed, setup sits beside the game where no player may write it.
  std::string installed = InstalledSetupPath();
  if (!installed.empty()) return access(installed.c_str(), X_OK) == 0;
  return OpensForReadWrite(InGameDir("Setup.exe")) ||
         OpensForReadWrite(InGameDir(product::kSetupProgram));
}

}  // namespace

bool OpensForReadWrite(const std::string& name) {
  int fd = OpenDos(name, O_RDWR);
  // A program file is busy while it runs, and it is there.
  if (fd < 0) return errno == ETXTBSY;
  close(fd);
  return true;
}

void CheckFiles() {
  if (!OpensForReadWrite(InGameDir(product::kSettingsFile))) {
    ClearWindow();
    WriteLn(Tr("Voer eerst SETUP.EXE uit (Ooh, ik kots van nederlands)"));
    EndProgram(0);
  }
  // Each edition has its own files; both share the settings. The joke
  // file is listed as the check has always named it, in mixed case.
  const char* doc = EditionDocName();
  const char* jokes = ProgramLanguage() == Language::English
                          ? product::kJokesListedEnglish
                          : product::kJokesListedDutch;
  Text missing;
  if (!OpensForReadWrite(InGameDir(doc))) missing += std::string(doc) + " ";
  if (!OpensForReadWrite(InGameDir(jokes))) missing += std::string(jokes) + " ";
  if (!SetupPresent()) missing += "Setup.exe ";
  if (missing.empty()) {
    MendJokeFile();
    return;
  }
  ClearWindow();
  // TRANSLATORS: width 38
  WriteLn(Tr("De volgende bestanden missen : ") + missing);
  WriteLn();
  WriteLn(Tr("Het programma heeft deze bestanden nodig"));
  GetKey();
  EndProgram(0);
}

void GameMain() {
  CheckFiles();
  PlayChain();
  ClearWindow();
  EndProgram(0);
}
