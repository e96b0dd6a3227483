// The crack pressed into the screen during the heart massage.
#pragma once

// Draws the crack in light green over whatever is on the screen and
// leaves colour 10 set.
void DrawScreenCrack();
