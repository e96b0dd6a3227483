// The page writes the player's files whole, one program at a time.
#include "console/files.h"

bool LockExclusive(int) { return true; }
void Unlock(int) {}
