// Terminal input bytes to DOS key codes. Pure: no terminal needed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"  // LetterScanCode

namespace console {

struct KeyEvent {
  enum Kind {
    Plain,     // code 1..255
    Extended,  // 0, then code as the scan code
    Break,     // Ctrl-C
    Suspend,   // Ctrl-Z
  };
  Kind kind;
  int code;
  bool pasted = false;  // came between the terminal's paste brackets
  bool operator==(const KeyEvent&) const = default;
};

// A byte sequence the terminal sends for an extended key.
struct KeySequence {
  std::string bytes;
  int scan;
};

class KeyDecoder {
 public:
  // extra: sequences from the terminal description, tried before the
  // common forms built in.
  explicit KeyDecoder(std::vector<KeySequence> extra = {});

  // Decodes what can be decoded; an unfinished sequence stays held.
  // Keys between the bracketed-paste marks come marked as pasted.
  void Feed(std::string_view bytes, std::vector<KeyEvent>& out);
  // Bytes are held waiting for the rest of a sequence.
  bool Pending() const { return !held_.empty(); }
  // No more bytes came in time: what is held counts as typed (a lone
  // Esc is Esc).
  void Flush(std::vector<KeyEvent>& out);

 private:
  // Decodes the key at the start of h; returns the bytes it used, 0 when
  // more bytes are needed (never when final).
  size_t DecodeOne(std::string_view h, bool final,
                   std::vector<KeyEvent>& out) const;
  // DecodeOne, and the start and end marks of a paste.
  size_t DecodeMarked(std::string_view h, bool final,
                      std::vector<KeyEvent>& out);
  size_t DecodeEscape(std::string_view h, bool final,
                      std::vector<KeyEvent>& out) const;
  static size_t DecodeUtf8(std::string_view h, bool final,
                           std::vector<KeyEvent>& out);

  std::vector<KeySequence> extra_;
  std::string held_;
  bool pasting_ = false;
};

}  // namespace console
