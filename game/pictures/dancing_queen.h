// The revived queen dancing: a figure 25 columns wide and 15 rows high
// with three leg poses.
#pragma once

constexpr int kQueenWidth = 25;
constexpr int kQueenTop = 6;  // screen row of the figure's first row

// Rows 6 to 20 from column col, each row written as a line and padded to
// the full width, so that a pose drawn over another covers it.
void DrawDancingQueen(int pose, int col);  // pose 1, 2 or 3
