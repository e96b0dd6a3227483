/*
 * Turns a pressed key and its modifiers into the DOS code it gives, and hands codes to the
 * console. Translate only classifies: it returns a Result and pushes nothing. Deliver pushes a
 * Result that holds a code or a break, while a Text result waits for the typed characters, which
 * DeliverText filters through TextCodes. Strokes lists the same codes as data for key repeat.
 */
#include "console/raster/keys.h"

#include <algorithm>

#include "console/backend.h"
#include "console/cp437.h"
#include "console/scancodes.h"

namespace console {

namespace pixelkeys {

namespace {

// Between and Offset rest on the order of the enumerators in Key: one inserted inside a run such
// as A to Z shifts the codes computed from it.
bool Between(Key k, Key first, Key last) { return k >= first && k <= last; }

int Offset(Key k, Key first) { return int(k) - int(first); }

// The scan codes the BIOS gives for F1 to F12, plain and with Shift, Ctrl
// or Alt.
int FunctionScan(int n, unsigned mods) {
  // Columns are plain, Shift, Ctrl and Alt. Ctrl+F5 has n = 4 and gives 94 + 4 = 98; Alt+F12 has n
  // = 11 and gives 139 + 1 = 140.
  static const int kF1to10[4] = {scan::kF1, 84, 94, 104},
                   kF11[4] = {scan::kF11, 135, 137, 139};
  int row = (mods & kAlt) ? 3 : (mods & kCtrl) ? 2 : (mods & kShift) ? 1 : 0;
  return n < 10 ? kF1to10[row] + n : kF11[row] + (n - 10);
}

// The scan codes of the editing keys and of the keypad without Num Lock.
Result Navigation(Key k) {
  switch (k) {
    case Key::Up:
      return {Result::Extended, scan::kUp};
    case Key::Down:
      return {Result::Extended, scan::kDown};
    case Key::Left:
      return {Result::Extended, scan::kLeft};
    case Key::Right:
      return {Result::Extended, scan::kRight};
    case Key::Home:
      return {Result::Extended, scan::kHome};
    case Key::End:
      return {Result::Extended, scan::kEnd};
    case Key::PageUp:
      return {Result::Extended, scan::kPgUp};
    case Key::PageDown:
      return {Result::Extended, scan::kPgDn};
    case Key::Insert:
      return {Result::Extended, scan::kIns};
    case Key::Delete:
      return {Result::Extended, scan::kDel};
    default:
      return {Result::Nothing};
  }
}

Result Keypad(Key k, unsigned mods) {
  // Shift turns Num Lock round for the moment, as on the PC.
  bool digits = ((mods & kNumLock) != 0) != ((mods & kShift) != 0);
  if (Between(k, Key::Kp0, Key::Kp9) || k == Key::KpPeriod) {
    if (digits) return {Result::Text};
    // Indexed from Kp0, with KpPeriod directly after Kp9 as entry 10. The 5 maps to None, which
    // Navigation answers with Nothing.
    static const Key kWithout[11] = {
        Key::Insert, Key::End,  Key::Down, Key::PageDown, Key::Left,  Key::None,
        Key::Right,  Key::Home, Key::Up,   Key::PageUp,   Key::Delete};
    return Navigation(kWithout[Offset(k, Key::Kp0)]);
  }
  if (k == Key::KpEnter) return {Result::Code, 13};
  return {Result::Text};  // + - * /
}

}  // namespace

Result Translate(Key k, unsigned mods) {
  bool ctrl = mods & kCtrl, alt = mods & kAlt;
  if (Between(k, Key::A, Key::Z)) {
    int letter = Offset(k, Key::A);
    // Alt is tested before Ctrl, so it wins when both are held.
    if (alt) return {Result::Extended, LetterScanCode('a' + letter)};
    if (ctrl) {
      // Ctrl+C would otherwise give code 3, as Ctrl+A gives 1 and Ctrl+Z 26.
      if (k == Key::C) return {Result::Break};
      return {Result::Code, letter + 1};
    }
    return {Result::Text};
  }
  if (Between(k, Key::Digit0, Key::Digit9) || k == Key::Printable)
    return alt || ctrl ? Result{Result::Nothing} : Result{Result::Text};
  if (Between(k, Key::F1, Key::F12))
    return {Result::Extended, FunctionScan(Offset(k, Key::F1), mods)};
  if (Between(k, Key::Kp0, Key::KpDivide)) return Keypad(k, mods);
  switch (k) {
    case Key::Enter:
      return {Result::Code, ctrl ? 10 : 13};
    case Key::Escape:
      return {Result::Code, 27};
    case Key::Tab:
      return (mods & kShift) ? Result{Result::Extended, 15}
                             : Result{Result::Code, 9};
    case Key::Backspace:
      return {Result::Code, 8};
    case Key::Pause:
      return ctrl ? Result{Result::Break} : Result{Result::Nothing};
    default:
      return Navigation(k);
  }
}

std::string TextCodes(std::string_view utf8) {
  std::string out;
  for (char c : Cp437(utf8)) {
    // Where char is signed, codes from 128 up would be negative and fail the test against 32,
    // hence the cast.
    auto code = static_cast<uint8_t>(c);
    if (code >= 32 && code != 127) out += c;
  }
  return out;
}

// Break and Nothing give an empty list, so neither repeats.
std::vector<typematic::Stroke> Strokes(const Result& r, std::string_view text) {
  std::vector<typematic::Stroke> strokes;
  if (r.kind == Result::Code) strokes.push_back({r.value});
  if (r.kind == Result::Extended) strokes.push_back({r.value, true});
  if (r.kind == Result::Text)
    for (char c : TextCodes(text)) strokes.push_back({uint8_t(c)});
  return strokes;
}

bool Deliver(const Result& r) {
  switch (r.kind) {
    case Result::Code:
      ConsolePushKey(r.value);
      return true;
    case Result::Extended:
      ConsolePushExtended(r.value);
      return true;
    case Result::Break:
      ConsoleSignalBreak();
      return true;
    default:
      return false;
  }
}

bool DeliverText(std::string_view utf8) {
  std::string codes = TextCodes(utf8);
  for (char c : codes) ConsolePushKey(static_cast<uint8_t>(c));
  return !codes.empty();
}

bool DeliverPasted(std::string_view utf8) {
  std::string codes;
  // Splits by hand because TextCodes would drop the line feeds. For "a\nb" the first pass adds a
  // and Enter, the second runs to the end at 3 and adds b; start then becomes 4 and the loop
  // stops.
  for (size_t start = 0; start <= utf8.size();) {
    size_t end = std::min(utf8.find('\n', start), utf8.size());
    codes += TextCodes(utf8.substr(start, end - start));
    if (end < utf8.size()) codes += '\r';
    start = end + 1;
  }
  ConsolePushPasted(codes);
  return !codes.empty();
}

}  // namespace pixelkeys

}  // namespace console
