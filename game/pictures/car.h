// The little car of the drive to the post office: four rows, 23 columns
// (roof 16, body 23, underside 23, wheels 17). Every row starts with a
// blank, so drawing it one column further right erases the previous frame.
// The wheels are code 9, shown as a small circle.
#pragma once

#include "kit/art.h"

const Picture& CarPicture();
