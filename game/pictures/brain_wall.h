// The brick wall with the brains splashed against it: 24 rows of 79
// columns of bricks in the current colour, six random light-red spatters,
// and the light-red brains sliding down it (columns 10 to 31, rows 10 to
// 19). Clears the window first; needs the whole screen as the window and
// leaves light red (12) set.
#pragma once

void DrawBrainWall();
