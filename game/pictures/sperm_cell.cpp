#include "game/pictures/sperm_cell.h"

const Picture& SpermCellPicture() {
  static const Picture pic = Art(R"(
   .------.                    
 .'        '.     __      __   
(    ZAAD    )~~~'  '.__.'  '~~
 '.        .'                  
   '------'                    
)");
  return pic;
}
