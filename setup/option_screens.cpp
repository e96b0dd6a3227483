// The three option screens, which share one selection loop and put the
// menu back cell for cell when they close.
#include <cstring>
#include <vector>

#include "common/settings.h"
#include "console/cp437.h"
#include "console/scancodes.h"
#include "kit/screenkit.h"
#include "setup/setup.h"
#include "texts/translate.h"

using namespace console;

namespace {

uint8_t gSavedScreen[kScreenBytes];

struct Box {
  int x1, y1, x2, y2;
};
struct Pos {
  int col, row;
};
struct OptionList {
  Box box;
  const char* title;
  int titleRow;  // centred over the box's inside
  Pos firstEntry;
  int barWidth;  // 0: the bar covers the entry's own characters
  std::vector<Text> entries;
};

// clang-format off
const OptionList kResolutionList{
    // TRANSLATORS: width 11
    {32, 5, 48, 20}, TrLater("Resolutie"), 6, {34, 8}, 0,
    std::vector<Text>(12, "80 x 25 x 16C")};
const OptionList kSoundList{
    {27, 10, 53, 17}, TrLater("Geluid"), 11, {29, 13}, 23,
    {"Sound blaster", "Sound blaster 16", "Sound blaster Pro",
     "Sound blaster AWE32/64"}};
const OptionList kSpeedList{
    {33, 10, 48, 18}, TrLater("Snelheid"), 11, {35, 13}, 12,
    {"286", "386", "486", "Pentium 100", "Pentium 200"}};
// clang-format on
constexpr double kSpeedValues[] = {kSpeed286, kSpeed386, kSpeed486,
                                   kSpeedPentium100, kSpeedPentium200};

void SaveScreen() { std::memcpy(gSavedScreen, ScreenCells(), kScreenBytes); }

void RestoreScreen() { std::memcpy(ScreenCells(), gSavedScreen, kScreenBytes); }

void WriteEntry(const OptionList& list, int selection) {
  const Text& entry = list.entries[selection - 1];
  MoveTo(list.firstEntry.col, list.firstEntry.row + selection - 1);
  WriteLn(list.barWidth > 0 ? Padded(entry, list.barWidth) : entry);
}

// Draws the list and lets the user pick with Up, Down and Enter; returns
// the selection, 1-based. The caller restores the screen afterwards.
int ChooseFrom(const OptionList& list) {
  SaveScreen();
  SetBackground(kBlack);
  ClearWindow();
  SetColor(kWhite);
  SetBackground(kBlue);
  const Box& box = list.box;
  DoubleFrame(box.x1, box.y1, box.x2, box.y2);
  Separator(box.x1, box.y1 + 2, box.x2 - box.x1 + 1);
  const Text title = Tr(list.title);
  const int inside = box.x2 - box.x1 - 1;
  MoveTo(box.x1 + 1 + (inside - static_cast<int>(title.size())) / 2,
         list.titleRow);
  WriteLn(title);
  const int count = static_cast<int>(list.entries.size());
  for (int i = 1; i <= count; ++i) {
    MoveTo(list.firstEntry.col, list.firstEntry.row + i - 1);
    WriteLn(list.entries[i - 1]);
  }
  int selection = 1;
  const KeyOffer offer(ListKeys());
  int key;
  do {
    SetBackground(kCyan);
    WriteEntry(list, selection);
    key = GetKey();
    SetBackground(kBlue);
    WriteEntry(list, selection);
    if (key == scan::kDown && selection < count) ++selection;
    if (key == scan::kUp && selection > 1) --selection;
  } while (key != 13);
  return selection;
}

// One of the sound card's settings boxes; what is typed is not kept.
void SettingBox(const char* label, int fieldCol, int maxLen) {
  ClearWindow();
  SetBackground(kBlue);
  DoubleFrame(35, 12, 45, 14);
  MoveTo(37, 13);
  WriteLn(label);
  MoveTo(fieldCol, 13);
  SetBackground(kBlack);
  InputField(maxLen, "");
}

}  // namespace

void ResolutionScreen() {
  ChooseFrom(kResolutionList);
  RestoreScreen();
}

void SoundScreen() {
  ChooseFrom(kSoundList);
  SetBackground(kBlack);
  SettingBox("IO    h", 40, 3);
  SettingBox(" IRQ   ", 42, 1);
  SettingBox(" DMA   ", 42, 1);
  ClearWindow();
  SetBackground(kCyan);
  DoubleFrame(16, 12, 64, 14);
  MoveTo(18, 13);
  WriteLn(Tr("Hé! Je hept helemaal geen geluidskaart nodig"));
  {
    const KeyOffer anyKey(KeyOffer::kAnyKey);
    GetKey();
  }
  RestoreScreen();
}

double SpeedScreen() {
  const double speed = kSpeedValues[ChooseFrom(kSpeedList) - 1];
  RestoreScreen();
  return speed;
}
