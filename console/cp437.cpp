/*
 * Converts between code page 437 bytes and UTF-8. Two glyph tables give the character each byte
 * shows, and the way back uses a map built from those same tables on first use. The two ways
 * differ for control codes: a line feed stays 10 through Cp437, but Utf8Of(10) gives its picture,
 * U+25D9.
 */
#include "console/cp437.h"

#include <unordered_map>

namespace console {

namespace {

// Glyphs of codes 0 to 31 and 127 to 255; 32 to 126 are ASCII.
const char16_t kLow[32] = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660',
    u'\u2022', u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A',
    u'\u266B', u'\u263C', u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6',
    u'\u00A7', u'\u25AC', u'\u21A8', u'\u2191', u'\u2193', u'\u2192', u'\u2190',
    u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};

// Entry i belongs to code 127 + i, so the order is the mapping: U+00E9 at index 3 is code 130.
const char16_t kHigh[129] = {
    u'\u2302', u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0',
    u'\u00E5', u'\u00E7', u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE',
    u'\u00EC', u'\u00C4', u'\u00C5', u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4',
    u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9', u'\u00FF', u'\u00D6', u'\u00DC',
    u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192', u'\u00E1', u'\u00ED',
    u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA', u'\u00BF',
    u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562',
    u'\u2556', u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C',
    u'\u255B', u'\u2510', u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500',
    u'\u253C', u'\u255E', u'\u255F', u'\u255A', u'\u2554', u'\u2569', u'\u2566',
    u'\u2560', u'\u2550', u'\u256C', u'\u2567', u'\u2568', u'\u2564', u'\u2565',
    u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B', u'\u256A', u'\u2518',
    u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580', u'\u03B1',
    u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5',
    u'\u2229', u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321',
    u'\u00F7', u'\u2248', u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F',
    u'\u00B2', u'\u25A0', u'\u00A0'};

// Built on the first call and never freed, so it stays usable while static objects are destroyed
// at exit.
const std::unordered_map<uint32_t, uint8_t>& Reverse() {
  static const auto* table = [] {
    auto* t = new std::unordered_map<uint32_t, uint8_t>;
    // Code 0 is left out: its glyph is a space, which belongs to 32.
    for (int c = 1; c < 32; ++c) (*t)[kLow[c]] = static_cast<uint8_t>(c);
    for (int c = 127; c < 256; ++c)
      (*t)[kHigh[c - 127]] = static_cast<uint8_t>(c);
    (*t)[0x03B2] = 225;  // beta looks the same as sharp s
    (*t)[0x2205] = 237;  // empty set drawn as phi
    return t;
  }();
  return *table;
}

// Three bytes are enough, as the glyph tables hold nothing above 0xFFFF: U+2588 becomes E2 96 88.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// Below 127 a code point is its own code, control characters included. U+007F gives -1, since code
// 127 shows U+2302.
int Cp437FromCodePoint(uint32_t cp) {
  if (cp < 127) return static_cast<int>(cp);
  auto it = Reverse().find(cp);
  return it == Reverse().end() ? -1 : it->second;
}

uint32_t CodePointOf(uint8_t code) {
  if (code < 32) return kLow[code];
  if (code < 127) return code;
  return kHigh[code - 127];
}

std::string Utf8Of(uint8_t code) {
  std::string s;
  AppendUtf8(s, CodePointOf(code));
  return s;
}

std::string Utf8FromCp437(std::string_view bytes) {
  std::string s;
  for (char c : bytes) AppendUtf8(s, CodePointOf(static_cast<uint8_t>(c)));
  return s;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    auto c = static_cast<uint8_t>(utf8[i++]);
    uint32_t cp = c;
    if (c >= 0x80) {
      int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      // Keeps the lead byte's 5, 4 or 3 payload bits for 1, 2 or 3 following bytes. C3 A9 gives 3,
      // then 3 << 6 | 0x29 = 0xE9, code 130.
      cp = c & (0x3F >> extra);
      for (int k = 0; k < extra && i < utf8.size(); ++k)
        cp = (cp << 6) | (static_cast<uint8_t>(utf8[i++]) & 0x3F);
    }
    int code = Cp437FromCodePoint(cp);
    // A character the code page lacks is dropped, so the result can be shorter than the text.
    if (code >= 0) out += static_cast<char>(code);
  }
  return out;
}

}  // namespace console
