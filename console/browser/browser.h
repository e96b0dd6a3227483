// The browser backend: the same console in a web page, drawn by the shared
// raster into a canvas, keys from the page's keyboard events, the speaker
// through the page's Web Audio, files kept by the page.
#pragma once

#include "console/backend.h"

namespace console {

Backend* StartBrowser();

}  // namespace console
