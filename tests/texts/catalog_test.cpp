// Every text marked in the source has its English text, and the English
// text fits the screen the Dutch one was laid out for: as many rows, no
// row wider than the Dutch text's widest (or than a width a translators'
// note gives), exactly as wide where the note says so, and nothing the
// screen cannot show (the catalog compiler refuses that).
#include "texts/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "console/cp437.h"
#include "tools/po.h"

using namespace console;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  if (!text.empty() && text.back() == '\n') lines.push_back("");
  return lines;
}

int Width(const std::string& utf8) {
  return static_cast<int>(Cp437(utf8).size());
}

// The English text in screen bytes, as the catalog holds it.
const char* English(const std::string& key) {
  return FindInCatalog(kEnglishCatalog, kEnglishCatalogSize, key);
}

std::vector<PoEntry> MarkedTexts() {
  std::ifstream in(MARKED_TEXTS);
  std::stringstream source;
  source << in.rdbuf();
  std::vector<PoEntry> entries;
  std::string error;
  EXPECT_TRUE(ParsePo(source.str(), entries, error)) << error;
  return entries;
}

// The width a note allows, or -1; "exact width" gives 0.
int NotedWidth(const std::string& notes) {
  if (notes.find("exact width") != std::string::npos) return 0;
  size_t at = notes.find("width ");
  return at == std::string::npos ? -1 : std::atoi(notes.c_str() + at + 6);
}

TEST(Catalog, EveryMarkedTextHasAnEnglishTextThatFits) {
  std::vector<PoEntry> marked = MarkedTexts();
  for (const PoEntry& e : marked) {
    SCOPED_TRACE("marked at template line " + std::to_string(e.line) + ": " +
                 e.id);
    const char* found = English(PoKey(e.context, e.id));
    if (!found) {
      ADD_FAILURE() << "no English text";
      continue;
    }
    std::string english = found;
    std::vector<std::string> nl = Lines(e.id), en = Lines(english);
    ASSERT_EQ(en.size(), nl.size()) << english;
    int widest = 0;
    for (const std::string& line : nl) widest = std::max(widest, Width(line));
    int noted = NotedWidth(e.notes);
    for (size_t i = 0; i < en.size(); ++i) {
      if (noted == 0)
        EXPECT_EQ(en[i].size(), Cp437(nl[i]).size())
            << "row " << i << ": " << en[i];
      else
        EXPECT_LE(static_cast<int>(en[i].size()), noted > 0 ? noted : widest)
            << "row " << i << ": " << en[i];
    }
  }
}

}  // namespace
