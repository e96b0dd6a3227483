/*
 * Turns UTF-8 art into code page 437 rows and writes rows to the console. Conversion comes before
 * splitting, so widths count screen cells, one byte each.
 */
#include "kit/art.h"

#include "console/cp437.h"

using namespace console;

int Picture::Width() const {
  size_t w = 0;
  for (const Text& line : lines) w = line.size() > w ? line.size() : w;
  return static_cast<int>(w);
}

Picture SplitLines(std::string_view text) {
  if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  Picture pic;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    // On the last line end is npos, and the oversized count makes substr take the rest. Empty text
    // still gives one empty line.
    pic.lines.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return pic;
}

Picture Art(Utf8 utf8) { return SplitLines(Cp437(utf8.view())); }

void WriteLines(std::string_view text) {
  for (const Text& line : SplitLines(text).lines) WriteLn(line);
}

void DrawPicture(const Picture& pic, int col, int row) {
  for (int i = 0; i < pic.Height(); ++i) {
    MoveTo(col, row + i);
    Write(pic.lines[i]);
  }
}
