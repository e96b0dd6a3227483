// The programs' icon, for their windows and the desktop: the face of
// chapter 10 blushed all over.
#pragma once

#include "console/icon.h"

const console::IconPicture& ProgramIcon();
