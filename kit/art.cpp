/*
 * Turns UTF-8 art into code page 437 lines and writes them, either at a fixed column or from the
 * cursor on.
 */
#include "kit/art.h"

#include "console/cp437.h"

// One byte is one column after the conversion, so the size is the width.
int Picture::Width() const {
  size_t w = 0;
  for (const Text& line : lines) w = line.size() > w ? line.size() : w;
  return static_cast<int>(w);
}

// Empty input still gives one empty line.
Picture Art(std::string_view utf8) {
  if (!utf8.empty() && utf8.front() == '\n') utf8.remove_prefix(1);
  if (!utf8.empty() && utf8.back() == '\n') utf8.remove_suffix(1);
  Picture pic;
  size_t start = 0;
  for (;;) {
    size_t end = utf8.find('\n', start);
    pic.lines.push_back(Cp437(utf8.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return pic;
}

void WriteLines(std::string_view utf8) {
  for (const Text& line : Art(utf8).lines) WriteLn(line);
}

void DrawPicture(const Picture& pic, int col, int row) {
  for (int i = 0; i < pic.Height(); ++i) {
    MoveTo(col, row + i);
    Write(pic.lines[i]);
  }
}
