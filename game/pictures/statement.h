// The bank statement the postman brings, stained by its use as toilet
// paper and later washed clean, and the name the player gives himself.
#pragma once

#include "kit/art.h"

// The player's fake name, as on the statement (marked: show it with Tr).
extern const char* const kFakeName;

// 17 rows of 77 columns; stained: some digits hidden under full blocks.
const Picture& BankStatementPicture(bool stained);
// The statement centred on rows 5 to 21.
void DrawBankStatement(bool stained);
