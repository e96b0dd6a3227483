/*
 * Works through a catalog line by line with a small state machine: a keyword picks the field of
 * the pending entry to fill, and quoted strings, on the same line or below it, are decoded and
 * appended there. The entry is stored only once something after its msgstr, or the end of input,
 * closes it. Entries are added to the caller's vector, so those stored before a syntax error stay
 * in it.
 */
#include "tools/po.h"

#include <cctype>
#include <sstream>

namespace {

// A quoted PO string with C escapes, from the opening quote on.
bool Unquote(const std::string& s, size_t pos, std::string& out) {
  // Appends to out without clearing it, which is what joins continuation lines. After the closing
  // quote only blanks may follow, and a line that ends before that quote fails.
  if (pos >= s.size() || s[pos] != '"') return false;
  for (size_t i = pos + 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"')
      return s.find_first_not_of(" \t\r", i + 1) == std::string::npos;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'a':
        out += '\a';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'v':
        out += '\v';
        break;
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      // Takes at most two hex digits, so \x414 gives 'A' and then a plain '4'.
      case 'x': {
        int v = 0, n = 0;
        while (i + 1 < s.size() && n < 2 &&
               std::isxdigit(static_cast<unsigned char>(s[i + 1]))) {
          char h = s[++i];
          // Setting bit 0x20 lowercases a letter, so 'F' becomes 'f' and counts as 15.
          v = v * 16 + (std::isdigit(static_cast<unsigned char>(h))
                            ? h - '0'
                            : (h | 0x20) - 'a' + 10);
          ++n;
        }
        if (n == 0) return false;
        out += static_cast<char>(v);
        break;
      }
      default:
        if (s[i] < '0' || s[i] > '7') return false;
        int v = 0, n = 0;
        while (i < s.size() && n < 3 && s[i] >= '0' && s[i] <= '7')
          v = v * 8 + (s[i++] - '0'), ++n;
        if (v > 0377) return false;  // no byte: \777 and the like
        // The loop stops one past the last octal digit; stepping back lets the outer ++i land on
        // the next character.
        --i;
        out += static_cast<char>(v);
    }
  }
  return false;
}

}  // namespace

std::string PoKey(const std::string& context, const std::string& id) {
  // Without a context there is no separator either: "menu" and "Open" give "menu\x04Open", an
  // empty context just "Open".
  return context.empty() ? id : context + '\x04' + id;
}

bool ParsePo(const std::string& source, std::vector<PoEntry>& entries,
             std::string& error) {
  std::istringstream in(source);
  std::string line;
  PoEntry entry;
  std::string* target = nullptr;  // the field continuation lines extend
  bool haveId = false, haveText = false, nextFuzzy = false;
  std::string nextNotes;
  int number = 0;
  auto finish = [&]() {
    if (haveId && !entry.id.empty()) entries.push_back(entry);
    entry = PoEntry();
    haveId = haveText = false;
    target = nullptr;
  };
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) {
      // Before msgstr has been seen, a blank or comment line leaves the entry open.
      if (haveText) finish();
      continue;
    }
    if (line[start] == '#') {
      if (haveText) finish();
      if (line.compare(start, 2, "#~") == 0) continue;  // obsolete
      if (line.compare(start, 2, "#.") == 0) {
        size_t text = line.find_first_not_of(" \t", start + 2);
        if (text != std::string::npos) nextNotes += line.substr(text) + '\n';
        continue;
      }
      if (line.compare(start, 2, "#,") == 0 &&
          line.find("fuzzy", start) != std::string::npos)
        nextFuzzy = true;
      continue;
    }
    if (line[start] == '"') {
      if (!target) return fail("a string outside an entry");
      if (!Unquote(line, start, *target)) return fail("a malformed string");
      continue;
    }
    size_t space = line.find_first_of(" \t", start);
    // With no blank after the word, space is npos; the huge count is clamped by substr to the rest
    // of the line, and the missing quote is reported further down.
    std::string word = line.substr(start, space - start);
    size_t quote = space == std::string::npos
                       ? space
                       : line.find_first_not_of(" \t", space);
    // A new entry may follow without a blank line. A msgid after its own msgctxt doesn't close
    // anything, as haveText is still false.
    if (haveText && (word == "msgctxt" || word == "msgid")) finish();
    if (word == "msgctxt") {
      target = &entry.context;
    } else if (word == "msgid") {
      if (haveId) return fail("msgid twice in one entry");
      haveId = true;
      entry.line = number;
      // Flags and notes come before the msgid, so they are collected apart and handed over here,
      // out of reach of the finish() that resets the previous entry.
      entry.fuzzy = nextFuzzy;
      entry.notes = nextNotes;
      nextFuzzy = false;
      nextNotes.clear();
      target = &entry.id;
    } else if (word == "msgstr") {
      if (!haveId) return fail("msgstr without msgid");
      haveText = true;
      target = &entry.text;
    } else {
      return fail("unknown keyword '" + word + "' (plural forms are not used)");
    }
    if (quote == std::string::npos || !Unquote(line, quote, *target))
      return fail("a malformed string");
  }
  if (haveId && !haveText) return fail("an entry without msgstr");
  // The last entry needs no blank line after it.
  finish();
  return true;
}
