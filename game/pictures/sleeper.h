// The player asleep in bed, seen from the side: his snoring and the bump
// that rises under the blanket and then bends over.
#pragma once

// Eight rows of 45 columns from column 20, rows 8 to 15.
void DrawSleeperBed();
// The snore letters drifting up from his head, 500 ms after each.
void SleeperSnore();
// The bump at column 48: height 1 is a cap on row 10, each further height
// lifts the cap one row and adds a shaft below it.
void SleeperBump(int height);
// The bump of height 4 bends over to the right.
void SleeperBumpSinks();
