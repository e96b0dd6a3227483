// Shared pieces of the setup tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "setup/setup.h"
#include "tests/harness.h"

inline RunResult RunSetup(const std::string& script, const GameDir& dir) {
  return RunHeadless([] { SetupMain(); }, script, dir);
}

// Two upper-case digits a byte with single spaces between, so the bytes 10 and 255 give "0A FF"
// and an empty string stays empty. Reading them as unsigned keeps the index within the digits for
// bytes from 0x80 up.
inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Background in the high four bits, text colour in the low four: 0x1F is 1, blue, under 15, white.
constexpr uint8_t kWhiteOnBlue = 0x1F;
constexpr uint8_t kWhiteOnCyan = 0x3F;
constexpr uint8_t kGreyOnBlack = 0x07;

// True when every cell of the row from col, len cells long, has attr.
inline ::testing::AssertionResult AttrRun(const Snap& s, int col, int row,
                                          int len, uint8_t attr) {
  // Stops at the first cell that differs and shows the whole screen with it.
  for (int c = col; c < col + len; ++c) {
    if (s.Attr(c, row) != attr) {
      return ::testing::AssertionFailure()
             << "cell (" << c << ", " << row << ") has attr " << std::hex
             << int(s.Attr(c, row)) << ", wanted " << int(attr) << "\n"
             << s.Dump();
    }
  }
  return ::testing::AssertionSuccess();
}
