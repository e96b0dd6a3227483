// In the browser there is one frontend; the page passes the edition as
// the programs' options.
#include <cstring>

#include "console/browser/browser.h"
#include "console/frontend/frontend.h"
#include "console/language.h"
#include "console/program.h"

namespace console {

Backend* StartFrontend(int argc, char** argv, const ProgramInfo& info) {
  SetProgramInfo(info);
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--lang") == 0 &&
        std::strcmp(argv[i + 1], "en") == 0)
      SetProgramLanguage(Language::English);
  return StartBrowser();
}

}  // namespace console
