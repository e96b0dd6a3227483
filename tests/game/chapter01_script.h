// Keys that take the opening chapter from its title to the win.
#pragma once

#include <string>

namespace chapter01 {

// Title key, second-screen key, two forced-typing passes, passage key.
inline const std::string kToParser =
    "x x a b c d e f Enter a b c d e f Enter x ";
inline const std::string kOrgan = "\"pak pik\\r\" ";
inline const std::string kTape = "\"pak band\\r\" ";
inline const std::string kWin = kOrgan + kTape + "\"plak pik\\r\" ";

}  // namespace chapter01
