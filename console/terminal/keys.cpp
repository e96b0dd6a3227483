/*
 * Turns the bytes a terminal sends into key events. Feed appends input to held_ and decodes from
 * its front; a decoder that needs more bytes returns 0, which leaves the rest held for the next
 * Feed. Flush runs the same decoders with final set, so a prefix is settled as it stands.
 * DecodeMarked takes out the paste marks and stamps the events, DecodeOne picks a decoder by the
 * first byte, and the returned count says how far to move on.
 */
#include "console/terminal/keys.h"

#include "console/cp437.h"
#include "console/scancodes.h"

namespace console {

namespace {

constexpr int kEsc = 0x1b;

using namespace scan;

// The last byte of a cursor or F1-F4 sequence (CSI or SS3 form).
int FinalScan(char c) {
  switch (c) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // Counts on the scan codes of F1 to F4 being consecutive: 'R' - 'P' is 2, so 'R' gives kF1 +
      // 2.
      return kF1 + (c - 'P');
    default:
      return 0;
  }
}

// CSI n ~ : the editing keys and the function keys.
int TildeScan(int n) {
  switch (n) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kIns;
    case 3:
      return kDel;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPgUp;
    case 6:
      return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return kF1 + (n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      // The numbering skips 16, so F6 starts again at 17: 17 gives kF1 + 5 and 21 gives kF1 + 9.
      // F11 and F12 do not continue that row and have constants of their own.
      return kF1 + 5 + (n - 17);
    case 23:
      return kF11;
    case 24:
      return kF12;
    default:
      return 0;
  }
}

bool IsParam(unsigned char c) { return c >= 0x30 && c <= 0x3f; }
bool IsIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2f; }
bool IsFinal(unsigned char c) { return c >= 0x40 && c <= 0x7e; }

// Sequences longer than this are junk, not keys.
constexpr size_t kMaxSequence = 32;

// What a terminal in bracketed-paste mode sends round pasted text.
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

}  // namespace

// Keeps only sequences that DecodeEscape can match: it runs on a leading Esc alone, and a one-byte
// entry would take over the Esc key itself.
KeyDecoder::KeyDecoder(std::vector<KeySequence> extra) {
  for (auto& s : extra) {
    if (s.bytes.size() >= 2 && s.bytes[0] == kEsc && s.scan > 0) {
      extra_.push_back(std::move(s));
    }
  }
}

void KeyDecoder::Feed(std::string_view bytes, std::vector<KeyEvent>& out) {
  held_.append(bytes);
  size_t used = 0;
  while (used < held_.size()) {
    size_t n = DecodeMarked(std::string_view(held_).substr(used), false, out);
    if (n == 0) break;
    used += n;
  }
  // Erased once, after the loop, because the views passed to the decoders point into held_.
  held_.erase(0, used);
}

// pasting_ is left as it is, so a pause in the middle of a paste does not end it.
void KeyDecoder::Flush(std::vector<KeyEvent>& out) {
  std::string_view h = held_;
  while (!h.empty()) {
    size_t n = DecodeMarked(h, true, out);
    h.remove_prefix(n ? n : h.size());  // never loops
  }
  held_.clear();
}

size_t KeyDecoder::DecodeMarked(std::string_view h, bool final,
                                std::vector<KeyEvent>& out) {
  for (std::string_view mark : {kPasteStart, kPasteEnd}) {
    if (h.starts_with(mark)) {
      // A mark is used up without an event and only switches the state for the keys after it.
      pasting_ = mark == kPasteStart;
      return mark.size();
    }
  }
  size_t first = out.size();
  size_t n = DecodeOne(h, final, out);
  // Only events added by this call are stamped; out may already hold earlier ones from the caller.
  for (size_t i = first; i < out.size(); ++i) out[i].pasted = pasting_;
  return n;
}

size_t KeyDecoder::DecodeOne(std::string_view h, bool final,
                             std::vector<KeyEvent>& out) const {
  unsigned char b = h[0];
  if (b == kEsc) return DecodeEscape(h, final, out);
  if (b >= 0x80) return DecodeUtf8(h, final, out);
  switch (b) {
    case 0:
      break;  // Ctrl-Space: no DOS code of its own
    case 3:
      out.push_back({KeyEvent::Break, 0});
      break;
    case 26:
      out.push_back({KeyEvent::Suspend, 0});
      break;
    case 0x7f:
      // The terminal's DEL byte becomes code 8, the same code a Ctrl-H byte yields below.
      out.push_back({KeyEvent::Plain, 8});
      break;
    default:
      out.push_back({KeyEvent::Plain, b});
  }
  return 1;
}

size_t KeyDecoder::DecodeEscape(std::string_view h, bool final,
                                std::vector<KeyEvent>& out) const {
  for (const auto& s : extra_) {
    if (h.starts_with(s.bytes)) {
      out.push_back({KeyEvent::Extended, s.scan});
      return s.bytes.size();
    }
    // What is held may still grow into this sequence, so it waits. The first entry that matches or
    // could match decides, which makes the order of extra_ count.
    if (!final && std::string_view(s.bytes).starts_with(h)) return 0;
  }
  if (h.size() == 1) {
    if (!final) return 0;
    out.push_back({KeyEvent::Plain, kEsc});
    return 1;
  }
  unsigned char b = h[1];
  if (b == '[' || b == 'O') {
    if (h.size() == 2) {
      if (!final) return 0;
      if (b == 'O') {  // Alt+O after all
        out.push_back({KeyEvent::Extended, LetterScanCode('o')});
        return 2;
      }
      // Uses only the Esc; the '[' stays in the input and comes out as a plain key next.
      out.push_back({KeyEvent::Plain, kEsc});
      return 1;
    }
    size_t i = 2;
    // The console's own F1-F5: ESC [ [ A .. E.
    if (b == '[' && h[2] == '[') {
      // Cut off here, the three bytes are dropped without a key, as is a fourth byte outside A to
      // E.
      if (h.size() == 3) return final ? 3 : 0;
      unsigned char c = h[3];
      if (c >= 'A' && c <= 'E')
        out.push_back({KeyEvent::Extended, kF1 + c - 'A'});
      return 4;
    }
    // The first parameter picks the key; modifiers after ';' are dropped.
    int first = 0;
    // The bound keeps first from overflowing: it stops at four digits, and the loop below skips
    // the rest. For ESC [ 3 ; 5 ~ first is 3, ";5" is skipped and '~' makes it kDel.
    while (i < h.size() && h[i] >= '0' && h[i] <= '9' && first < 1000) {
      first = first * 10 + (h[i++] - '0');
    }
    while (i < h.size() && IsParam(h[i])) ++i;
    while (i < h.size() && IsIntermediate(h[i])) ++i;
    if (i >= h.size()) {
      // The length limit keeps an endless sequence from holding back the keys behind it.
      if (final || h.size() > kMaxSequence) return h.size();  // junk
      return 0;
    }
    unsigned char c = h[i];
    if (!IsFinal(c)) {
      // A control or high byte broke the sequence off, so only Esc is used and the rest is decoded
      // afresh.
      out.push_back({KeyEvent::Plain, kEsc});
      return 1;
    }
    bool privateParams =
        h[2] == '<' || h[2] == '?' || h[2] == '>' || h[2] == '=';
    int scan = 0;
    if (privateParams) {
      scan = 0;  // reports (mouse, focus ...), not keys
    } else if (c == '~' && b == '[') {
      scan = TildeScan(first);
    } else if (b == 'O' && i == 2 && c == 'M') {
      out.push_back({KeyEvent::Plain, 13});  // keypad Enter
    } else if (b == 'O' && i == 2 && c >= 'j' && c <= 'y') {
      // Indexed from 'j', so 'p' is entry 6, '0', and 'y' is entry 15, '9'.
      static const char kKeypad[] = "*+,-./0123456789";
      out.push_back({KeyEvent::Plain, kKeypad[c - 'j']});
    } else if (b == 'O' && i == 2 && c == 'X') {
      out.push_back({KeyEvent::Plain, '='});
    } else {
      scan = FinalScan(c);
    }
    if (scan) out.push_back({KeyEvent::Extended, scan});
    // Used up whole even when no key was found, so an unknown sequence does not spill out as typed
    // characters.
    return i + 1;
  }
  if (int scan = LetterScanCode(b)) {
    out.push_back({KeyEvent::Extended, scan});
    return 2;
  }
  // Esc, then something of its own (another Esc, a digit ...).
  out.push_back({KeyEvent::Plain, kEsc});
  return 1;
}

size_t KeyDecoder::DecodeUtf8(std::string_view h, bool final,
                              std::vector<KeyEvent>& out) {
  unsigned char b = h[0];
  size_t len = 0;
  uint32_t cp = 0;
  // 0xc0 and 0xc1 are left out, since they could only begin overlong forms of ASCII.
  if (b >= 0xc2 && b <= 0xdf) {
    len = 2;
    cp = b & 0x1f;
  } else if (b >= 0xe0 && b <= 0xef) {
    len = 3;
    cp = b & 0x0f;
  } else if (b >= 0xf0 && b <= 0xf4) {
    len = 4;
    cp = b & 0x07;
  }
  bool valid = len > 0;
  for (size_t k = 1; valid && k < len; ++k) {
    if (k >= h.size()) {
      if (!final) return 0;
      valid = false;
      break;
    }
    unsigned char c = h[k];
    if ((c & 0xc0) != 0x80) {
      valid = false;
      break;
    }
    cp = (cp << 6) | (c & 0x3f);
  }
  // Rejects overlong forms and surrogates, which the bit patterns alone let through.
  if (valid && len == 3 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) {
    valid = false;
  }
  if (valid && len == 4 && (cp < 0x10000 || cp > 0x10ffff)) valid = false;
  if (!valid) {
    // Not UTF-8: a terminal that sets the high bit for Alt.
    if (int scan = LetterScanCode(b & 0x7f)) {
      out.push_back({KeyEvent::Extended, scan});
    }
    // Only the first byte is used; those after it may be keys of their own. A lone 0xe1 looks like
    // the start of three bytes, so it waits for Flush and is then looked up as 0x61, 'a'.
    return 1;
  }
  int code = Cp437FromCodePoint(cp);
  // Only the characters above ASCII: the low glyphs (a face for 1 ...)
  // would turn into control keys.
  if (code >= 0x80) out.push_back({KeyEvent::Plain, code});
  return len;
}

}  // namespace console
