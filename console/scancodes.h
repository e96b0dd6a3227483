// The scan codes extended keys deliver after their leading 0, as every
// backend translates its own keys into them.
#pragma once

#include <string>

namespace console {

namespace scan {

constexpr int kUp = 72;
constexpr int kDown = 80;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kHome = 71;
constexpr int kEnd = 79;
constexpr int kPgUp = 73;
constexpr int kPgDn = 81;
constexpr int kIns = 82;
constexpr int kDel = 83;
constexpr int kF1 = 59;  // F2 to F10 follow on
constexpr int kF11 = 133;
constexpr int kF12 = 134;

// An extended key as KeyOffer takes it: 0, then the scan code.
inline std::string Offered(int code) { return {'\0', static_cast<char>(code)}; }

}  // namespace scan

}  // namespace console
