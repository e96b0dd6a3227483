// The settings file: one speed value in the six-byte real format.
#pragma once

#include <array>
#include <cstdint>

using Real6 = std::array<uint8_t, 6>;

Real6 ToReal6(double value);
double FromReal6(const Real6& bytes);

// The values setup offers.
constexpr double kSpeed286 = 0.0005;
constexpr double kSpeed386 = 0.00055;
constexpr double kSpeed486 = 0.00015;
constexpr double kSpeedPentium100 = 0.00005;
constexpr double kSpeedPentium200 = 0.000025;

double ReadSpeed();
// Replaces the settings file beside the program; a failure ends the program
// with the runtime error.
void WriteSpeed(double value);
