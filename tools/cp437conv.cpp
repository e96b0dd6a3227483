// Build tool: UTF-8 text in, code page 437 bytes with CR LF line ends out.
#include <fstream>
#include <iostream>
#include <sstream>

#include "console/cp437.h"

using namespace console;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: cp437conv in.txt out.dat\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "cp437conv: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string out;
  for (char c : Cp437(text.str())) {
    if (c == '\r') continue;
    if (c == '\n') out += '\r';
    out += c;
  }
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out;
  return file ? 0 : 1;
}
