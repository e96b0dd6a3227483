// Frames, fast writing, centred lines and setup's input field.
#include "kit/screenkit.h"

using namespace console;

namespace {

constexpr size_t kMaxText = 255;

struct FrameChars {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

void Frame(const FrameChars& f, int x1, int y1, int x2, int y2) {
  MoveTo(x1, y1);
  // From column 33 to 47 this is 13 horizontals between two corners, 15 cells in all. FastWrite
  // leaves the cursor where it is, so each row needs its own MoveTo.
  FastWrite(f.topLeft + RepeatChar(f.horizontal, x2 - x1 - 1) + f.topRight);
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    MoveTo(x1, y);
    // The inside is filled with blanks, so a frame must be drawn before its contents.
    FastWrite(f.vertical + RepeatChar(' ', x2 - x1 - 1) + f.vertical);
  }
  MoveTo(x1, y2);
  FastWrite(f.bottomLeft + RepeatChar(f.horizontal, x2 - x1 - 1) +
            f.bottomRight);
}

}  // namespace

void ShowCursor() { SetCursorType(0x10, 0x11); }
void HideCursor() { SetCursorType(0x20, 0x20); }

Text RepeatChar(char ch, int count) {
  if (count <= 0) return Text();
  return Text(count > static_cast<int>(kMaxText) ? kMaxText : count, ch);
}

Text RepeatChar(int ch, int count) {
  return RepeatChar(static_cast<char>(ch), count);
}

// Stores characters and the current attribute straight into the screen cells, two bytes per cell,
// without moving the cursor. Text past the right edge runs on into the next row; writing stops at
// the last cell of the screen.
void FastWrite(std::string_view text) {
  int start = (CursorRow() - 1) * kScreenCols + (CursorCol() - 1);
  uint8_t* cells = ScreenCells();
  uint8_t attr = CurrentAttr();
  for (size_t i = 0; i < text.size(); ++i) {
    long cell = start + static_cast<long>(i);
    if (cell < 0 || cell >= kScreenCols * kScreenRows) break;  // off screen
    cells[cell * 2] = static_cast<uint8_t>(text[i]);
    cells[cell * 2 + 1] = attr;
  }
}

void DoubleFrame(int x1, int y1, int x2, int y2) {
  Frame({'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'}, x1, y1, x2, y2);
}

void SingleFrame(int x1, int y1, int x2, int y2) {
  Frame({'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'}, x1, y1, x2, y2);
}

void CenterLine(int row, std::string_view text) {
  // Seven characters start at column 37 and end at 43.
  MoveTo(40 - static_cast<int>(text.size() / 2), row);
  WriteLn(text);
}

Text InputField(int maxLen, const Text& initial) {
  Text work = initial.substr(0, kMaxText);
  int col = CursorCol();
  int row = CursorRow();
  auto draw = [&] {
    MoveTo(col, row);
    // Blanks the whole field first, or a deleted last character would stay on the screen.
    Write(RepeatChar(' ', maxLen));
    MoveTo(col, row);
    Write(work);
  };
  draw();
  const KeyOffer typing(KeyOffer::kTyping);
  int key;
  do {
    key = GetKey();
    if (key == 8) {
      if (!work.empty()) work.pop_back();
    } else if (key != 13) {
      if (static_cast<int>(work.size()) < maxLen)
        work += static_cast<char>(key);
    }
    draw();
  } while (key != 13 && key != 27);
  // Escape gives up the typed text and returns the single character 27, which tells it from an
  // empty entry.
  return key == 27 ? Text(1, '\x1B') : work;
}
