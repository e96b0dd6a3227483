#include "game/pictures/post_office.h"

#include "console/cp437.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

// Full blocks every third column.
static Text WindowRow(int count) {
  Text row = "\xDB";
  for (int i = 1; i < count; ++i) row += "  \xDB";
  return row;
}

void DrawPostOffice(int left, int top) {
  DoubleFrame(left, top, left + 30, top + 6);
  DoubleFrame(left + 5, top - 4, left + 25, top);
  SingleFrame(left + 25, top + 3, left + 29, top + 6);

  // The postal company's old name and its new one.
  MoveTo(left + 14, top - 3);
  // TRANSLATORS: exact width
  WriteLn(Tr("PTT"));
  MoveTo(left + 12, top - 2);
  // TRANSLATORS: exact width
  WriteLn(Tr("maar nu"));
  MoveTo(left + 14, top - 1);
  // TRANSLATORS: exact width
  WriteLn(Tr("KPN"));

  // 9 windows on the upper row, 7 on the lower one beside the door.
  MoveTo(left + 3, top + 2);
  WriteLn(WindowRow(9));
  MoveTo(left + 3, top + 4);
  WriteLn(WindowRow(7));
}
