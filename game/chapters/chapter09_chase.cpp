// The chase: dodge the crowd while the screen scrolls down.
#include <cmath>

#include "common/settings.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/language.h"
#include "console/scancodes.h"
#include "game/chapters.h"
#include "game/death_screen.h"
#include "kit/art.h"
#include "kit/pad.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

constexpr int kPlayerRow = 24;
constexpr uint8_t kEmpty = 0;
constexpr uint8_t kPursuer = 1;
constexpr uint8_t kPlayer = 2;
constexpr uint8_t kWall = 219;

struct Wall {
  int width = 0;
  int target = 0;
};

// 0-based; the player stands in screen column gPlayerCol + 1. It is kept
// within 0 to 79 so that he never leaves the screen: a step past an edge
// is dropped.
int gPlayerCol;

// Each row takes a fixed time. The slower machine classes store larger
// values (fewer polling passes a row on their own hardware); here that
// becomes a somewhat quicker row, tamed by the fifth root so that every
// class stays playable. Values setup never stores are kept in bounds.
long RowMs(double speed) {
  if (!std::isfinite(speed) || speed <= 0) speed = kSpeedPentium200;
  const double ms = 100.0 * std::pow(kSpeedPentium200 / speed, 0.2);
  if (!(ms >= 40)) return 40;
  if (ms > 250) return 250;
  return std::lround(ms);
}

void PutPlayerChar(uint8_t code) {
  MoveTo(gPlayerCol + 1, kPlayerRow);
  FastWrite(Text(1, static_cast<char>(code)));
}

void Steer(int key) {
  SetColor(kLightRed);
  PutPlayerChar(kEmpty);
  if (key == scan::kRight && gPlayerCol < kScreenCols - 1) ++gPlayerCol;
  if (key == scan::kLeft && gPlayerCol > 0) --gPlayerCol;
  PutPlayerChar(kPlayer);
  SetColor(kLightGray);
}

// Sleeps out the row; every key that arrives meanwhile steers at once.
void RowWait(long rowMs) {
  const long long end = ClockMs() + rowMs;
  for (;;) {
    while (KeyReady()) Steer(GetKey());
    const long long left = end - ClockMs();
    if (left <= 0) return;
    WaitForKeyMs(static_cast<long>(left));
  }
}

void StepWall(Wall& wall) {
  if (wall.width < wall.target)
    ++wall.width;
  else if (wall.width > wall.target)
    --wall.width;
  else
    wall.target = RandomBelow(20) + 1;
}

void WriteNewRow(const Wall& left, const Wall& right) {
  uint8_t cells[kScreenCols + 1] = {};  // indexed 1 to 80
  for (int i = 0; i < 10; ++i) cells[RandomBelow(79) + 1] = kPursuer;
  for (int c = 1; c <= left.width; ++c) cells[c] = kWall;
  for (int c = kScreenCols - right.width; c <= kScreenCols; ++c)
    cells[c] = kWall;
  MoveTo(1, 1);
  for (int c = 1; c <= kScreenCols; ++c) WriteChar(cells[c]);
}

void WritePercent(double percent) { WriteNum(std::lround(percent), 3); }

void Introduction() {
  ClearWindow();
  CenterLine(5, Tr("Je schraapt jezelf van de grond en opeens hoor je "
                   "achter je"));
  CenterLine(6, Tr("een hoop geschreeuw. Je kijkt om en ziet een enorme "
                   "meute op"));
  CenterLine(7, Tr("je af komen rennen, met vorken, messen en een grote "
                   "soeppan."));
  CenterLine(8, Tr("Het zijn de inboorlingen van deze planeet en ze "
                   "hebben honger!"));
  CenterLine(10, Tr("Je rent voor je leven de andere kant op, maar daar "
                    "staat een"));
  CenterLine(11, Tr("rotswand. Er is maar één uitweg: dwars door die "
                    "meute heen."));
  CenterLine(13, Tr("Ontwijk ze allemaal, anders maken ze gehakt van "
                    "je!"));
  GetKey();
}

// Plays the rows; returns the percentage reached and whether he was hit.
double PlayRows(bool& caught) {
  ClearWindow();
  SeedRandom();
  HideCursor();
  const long rowMs = RowMs(ReadSpeed());
  gPlayerCol = 40;
  double percent = 0;
  caught = false;
  Wall left, right;
  left.target = RandomBelow(20) + 1;
  right.target = RandomBelow(20) + 1;
  const KeyOffer offer(scan::Offered(scan::kLeft) +
                       scan::Offered(scan::kRight));
  while (percent < 100 && !caught) {
    RowWait(rowMs);
    ScrollDown(1, 1, kScreenCols, kPlayerRow, 7);
    StepWall(left);
    StepWall(right);
    WriteNewRow(left, right);
    const uint8_t below = CellCharAt(gPlayerCol + 1, kPlayerRow);
    if (below != kEmpty && below != ' ') caught = true;
    SetColor(kLightRed);
    PutPlayerChar(kPlayer);
    SetColor(kLightGray);
    percent += 0.4;
    MoveTo(1, 25);
    Write("Percent complete : ");
    WritePercent(percent);
    Write("%");
  }
  ShowCursor();
  return percent;
}

void MadeIt() {
  ClearWindow();
  CenterLine(5, Tr("Je hebt het gehaald"));
  GetKey();
}

const Picture& Cloud() {
  static const Picture pic = Art(R"(
  ___________
 /           \
|             |
 \           /
  \_________/
)");
  return pic;
}

// The player's soul, on its way up into the cloud.
const Picture& Soul() {
  static const Picture pic = PadLines(Art(R"(
    .---.
   ( x x )
    \ o /
  ___| |___
 /__     __\
    |   |
    | | |
    | | |
   (__|__)
    ~ ~ ~
)"),
                                      17);
  return pic;
}

// Only the outline goes over the soul, so it shows through the middle.
void RedrawCloudOutline() {
  static const int kRightEdge[] = {0, 48, 49, 48, 47};
  const Picture& cloud = Cloud();
  MoveTo(35, 1);
  WriteLn(cloud.lines[0]);
  for (int row = 2; row <= 5; ++row) {
    const Text& line = cloud.lines[row - 1];
    const int edge = kRightEdge[row - 1];
    MoveTo(35, row);
    WriteLn(line.substr(0, line.find_first_not_of(' ') + 1));
    MoveTo(edge, row);
    WriteLn(line.substr(edge - 35, 1));
  }
}

void RisingSoul() {
  HideCursor();
  ClearWindow();
  const Picture& cloud = Cloud();
  for (int i = 0; i < cloud.Height(); ++i) {
    MoveTo(35, 1 + i);
    WriteLn(cloud.lines[i]);
  }
  const Picture& soul = Soul();
  for (int top = 14; top >= 1; --top) {
    for (int i = 0; i < soul.Height(); ++i) {
      MoveTo(35, top + i);
      WriteLn(soul.lines[i]);
    }
    MoveTo(35, top + soul.Height());
    WriteLn(RepeatChar(' ', 17));
    RedrawCloudOutline();
    PauseMs(200);
  }
  ShowCursor();
  GetKey();
}

void CaughtEnd(double percent) {
  ClearWindow();
  PauseMs(1000);
  CenterLine(5, Tr("Ze hebben je te pakken!"));
  MoveTo(10, 7);
  Write(Tr("Je hebt tot "));
  // The Dutch sentence keeps the status line's padding; English reads it
  // as a gap, so the figure stands on its own there.
  if (ProgramLanguage() == Language::English)
    WriteNum(std::lround(percent));
  else
    WritePercent(percent);
  // xgettext:no-c-format
  Write(Tr("% gehaald. Nu maken ze echt gehakt van je."));
  WriteLn();
  DrainKeys();
  GetKey();
  RisingSoul();
  ClearWindow();
  CenterLine(5, Tr("Je hebt geen zin meer om als soepballetje verder "
                   "te leven,"));
  CenterLine(6, Tr("dus je slikt je eigen tong in. Gluk, gluk... weg "
                   "tong."));
  // TRANSLATORS: width 20
  CenterLine(7, Tr("En weg jij."));
  GetKey();
  DeathScreen();
}

}  // namespace

void Chapter09Chase() {
  Introduction();
  bool caught;
  const double percent = PlayRows(caught);
  if (caught) CaughtEnd(percent);
  MadeIt();
}
