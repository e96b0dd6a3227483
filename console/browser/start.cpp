// In the browser there is one frontend and no command line to read.
#include "console/browser/browser.h"
#include "console/frontend.h"

Backend* StartFrontend(int, char**, const ProgramInfo&) {
  return StartBrowser();
}
