// UTF-8 source text to code page 437 bytes and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Characters without a code page 437 glyph are dropped.
std::string Cp437(std::string_view utf8);
// One byte, or -1 when the code point has no glyph.
int Cp437FromCodePoint(uint32_t cp);
// The Unicode code point of a code page 437 byte (0 shows as a blank).
uint32_t CodePointOf(uint8_t code);
std::string Utf8Of(uint8_t code);
std::string Utf8FromCp437(std::string_view bytes);

// "Hé daar"_cp : a code page 437 text from a UTF-8 literal.
inline std::string operator""_cp(const char* s, std::size_t n) {
  return Cp437(std::string_view(s, n));
}
