// Build tool: draws the game's blushing face, cell by cell as the screen
// shows it, into a scalable icon. Shade cells become translucent blocks,
// the rest their glyphs.
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/pictures/blush_face.h"

namespace {

constexpr int kCellW = 9, kCellH = 16;
constexpr int kSize = 256;
constexpr const char* kRed = "#AA0000";  // the face's colour 4 on VGA
constexpr int kFrame = 3;                // half filled in: face and blush

// Ink of the shade and block codes, or 0 for a glyph.
double ShadeInk(unsigned char c) {
  switch (c) {
    case 176:
      return 0.25;
    case 177:
      return 0.5;
    case 178:
      return 0.75;
    case 219:
      return 1.0;
    default:
      return 0;
  }
}

std::string Escaped(char c) {
  switch (c) {
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '&':
      return "&amp;";
    case '\'':
      return "&apos;";
    default:
      return std::string(1, c);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: icon_from_cells out.svg\n";
    return 2;
  }
  const Picture& face = BlushFacePicture(kFrame);
  const int left = (kSize - face.Width() * kCellW) / 2;
  const int top = (kSize - face.Height() * kCellH) / 2;
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize
      << "\" height=\"" << kSize << "\" viewBox=\"0 0 " << kSize << ' ' << kSize
      << "\">\n"
      << "<rect width=\"" << kSize << "\" height=\"" << kSize
      << "\" rx=\"24\" fill=\"#000000\"/>\n"
      << "<g fill=\"" << kRed << "\" font-family=\"monospace\" font-size=\""
      << kCellH << "\" font-weight=\"bold\">\n";
  for (int row = 0; row < face.Height(); ++row) {
    const Text& line = face.lines[row];
    for (int col = 0; col < static_cast<int>(line.size()); ++col) {
      const unsigned char c = line[col];
      const int x = left + col * kCellW, y = top + row * kCellH;
      if (double ink = ShadeInk(c)) {
        svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << kCellW
            << "\" height=\"" << kCellH << "\" fill-opacity=\"" << ink
            << "\"/>\n";
      } else if (c > ' ' && c < 127) {
        svg << "<text x=\"" << x << "\" y=\"" << y + kCellH - 4
            << "\" textLength=\"" << kCellW << "\">" << Escaped(c)
            << "</text>\n";
      }
    }
  }
  svg << "</g>\n</svg>\n";
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << svg.str();
  return out ? 0 : 1;
}
