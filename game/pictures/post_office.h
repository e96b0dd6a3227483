// The post office: a 31 x 7 building with a 21 x 5 sign on its roof, a
// door at its right and two rows of windows. Drawn with the frames, so
// the whole screen must be the active window.
#pragma once

// left, top: the building's top-left corner; the sign stands four rows
// above it, so top must be 5 or more.
void DrawPostOffice(int left, int top);
