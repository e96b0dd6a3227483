/*
 * Builds the frames from one line drawing by putting a shade character in the blanks inside the
 * outline, so the features stay visible. MakeFrame pads and fills a fresh copy of the drawing for
 * one frame. BlushFacePicture makes all frames on its first call and hands out references to them.
 */
#include "common/blush_face.h"

#include "kit/pad.h"

using namespace console;

namespace {

constexpr const char* kFace = R"(
     \/\/\/\/\/\/\/     
    .--------------.    
   /                \
  |   ====    ====   |  
  |   .--.    .--.   |  
  |   '()'    '()'   |  
  |        /\        |  
  |       (  )       |  
  |       '--'       |  
  |    \________/    |  
   \    '------'    /   
    '--.________.--'    
        |      |        
        |      |        
)";

// Lines of the outline that fill up, and the nostrils that stay open.
constexpr int kFirstFilled = 2;
constexpr int kLastFilled = 10;
constexpr int kNoseLine = 7;

constexpr unsigned char kShades[kBlushFrames] = {' ', 176, 177, 178, 219};

constexpr int kWidth = 24;

Picture MakeFrame(int frame) {
  // Padded here: the source keeps no blanks behind a backslash.
  Picture pic = PadLines(Art(kFace), kWidth);
  const char shade = static_cast<char>(kShades[frame - 1]);
  if (shade == ' ') return pic;
  for (int i = kFirstFilled; i <= kLastFilled; ++i) {
    Text& line = pic.lines[i];
    // The first and last non-blank characters are the outline, so the padding outside it stays
    // blank. On the nose line they are columns 2 and 21, and columns 11 and 12 between the
    // brackets stay open.
    size_t left = line.find_first_not_of(' ');
    size_t right = line.find_last_not_of(' ');
    size_t nostrilsFrom = Text::npos, nostrilsTo = Text::npos;
    if (i == kNoseLine) {
      nostrilsFrom = line.find('(');
      nostrilsTo = line.find(')');
    }
    for (size_t c = left + 1; c < right; ++c) {
      bool nostril =
          nostrilsFrom != Text::npos && c > nostrilsFrom && c < nostrilsTo;
      if (line[c] == ' ' && !nostril) line[c] = shade;
    }
  }
  return pic;
}

}  // namespace

const Picture& BlushFacePicture(int frame) {
  static const Picture frames[kBlushFrames] = {
      MakeFrame(1), MakeFrame(2), MakeFrame(3), MakeFrame(4), MakeFrame(5)};
  // frame must be 1 to 5, as it indexes the array directly.
  return frames[frame - 1];
}
