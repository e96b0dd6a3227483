/*
 * Keeps one picture for each language, both built on the first call, and returns a reference to
 * the one matching the program's language. The trailing blanks survive because Art trims none.
 */
#include "game/pictures/sperm_cell.h"

#include "console/language.h"

using namespace console;

const Picture& SpermCellPicture() {
  static const Picture dutch = Art(R"(
   .------.                    
 .'        '.     __      __   
(    ZAAD    )~~~'  '.__.'  '~~
 '.        .'                  
   '------'                    
)");
  static const Picture english = Art(R"(
   .------.                    
 .'        '.     __      __   
(    SEED    )~~~'  '.__.'  '~~
 '.        .'                  
   '------'                    
)");
  return ProgramLanguage() == Language::English ? english : dutch;
}
