// The farewell: a crude figure waving goodbye until a key is waiting.
#include "console/console.h"
#include "console/cp437.h"
#include "game/chapters.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

constexpr int kWidth = 50;

constexpr std::string_view kLabel = "! DOEI !";

// The label is drawn into the pictures as it reads in Dutch and put in the
// edition's words here.
Picture Labelled(Picture pic) {
  // TRANSLATORS: exact width
  const Text label = Tr("! DOEI !");
  for (Text& line : pic.lines)
    for (size_t at = line.find(kLabel); at != Text::npos;
         at = line.find(kLabel, at + label.size()))
      line.replace(at, kLabel.size(), label);
  return pic;
}

// The lower twelve rows are the same in every pose.
Picture WithLegs(Utf8 top) {
  static const Picture legs = Art(R"(
                   |        |
                   |        |
                   |        |
                   |        |
                 __|        |__
               .'  |        |  '.
              /     \      /     \
             |       |    |       |
             |       |    |       |
              \     /      \     /
               '.__/        \__.'

)");
  Picture pic = Art(top);
  pic.lines.insert(pic.lines.end(), legs.lines.begin(), legs.lines.end());
  return Labelled(pic);
}

const Picture& Upright() {
  static const Picture pic = WithLegs(R"(
                     ______
                  .-'  ||  '-.
                 /     ||     \
                |      ||      |
                |      \/      |
                 \____________/
                   |        |
      ! DOEI !     |        |       ! DOEI !
                   |        |
                   |        |
                   |        |
)");
  return pic;
}

const Picture& TiltedRight() {
  static const Picture pic = WithLegs(R"(


                              _.---._
                           .-'  //   '.
                          /    //     |
                         /    \/    .'
                        /'-.______.-'
      ! DOEI !         /        /
                      /        /
                     /        /
                    /        /
)");
  return pic;
}

const Picture& TiltedLeft() {
  static const Picture pic = WithLegs(R"(


           _.---._
         .'   \\  '-.
         |     \\    \
          '.    \/    \
           '-.______.-'\
               \        \           ! DOEI !
                \        \
                 \        \
                  \        \
)");
  return pic;
}

// Every line is padded to the full width, so all of them centre on
// columns 15 to 64.
void ShowFrame(const Picture& pic) {
  ClearWindow();
  int row = 2;
  for (const Text& line : pic.lines)
    CenterLine(row++,
               line + RepeatChar(' ', kWidth - static_cast<int>(line.size())));
  PauseMs(500);
}

}  // namespace

void Farewell() {
  DrainKeys();
  do {
    ShowFrame(TiltedRight());
    ShowFrame(Upright());
    ShowFrame(TiltedLeft());
    ShowFrame(Upright());
  } while (!KeyReady());
  ShowCursor();
}
