// UTF-8 source text to code page 437 bytes and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// Characters without a code page 437 glyph are dropped.
std::string Cp437(std::string_view utf8);
// One byte, or -1 when the code point has no glyph.
int Cp437FromCodePoint(uint32_t cp);
// The Unicode code point of a code page 437 byte (0 shows as a blank).
uint32_t CodePointOf(uint8_t code);
std::string Utf8Of(uint8_t code);
std::string Utf8FromCp437(std::string_view bytes);

// UTF-8 text: the source's literals, the catalogs' keys, the platform's
// messages for stderr and the window's title. The screen takes code page
// 437 bytes (Text); this type turns into no string by itself, so writing
// UTF-8 to the screen does not compile: Cp437(text.view()) converts it.
class Utf8 {
 public:
  constexpr Utf8(const char* text) : text_(text) {}
  constexpr const char* c_str() const { return text_; }
  std::string_view view() const { return text_; }

 private:
  const char* text_;
};

// "Hé daar"_cp : a code page 437 text from a UTF-8 literal.
inline std::string operator""_cp(const char* s, std::size_t n) {
  return Cp437(std::string_view(s, n));
}

}  // namespace console
