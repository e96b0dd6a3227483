// Reading gettext PO catalogs: the build turns them into the programs'
// text tables, and the tests read the template of every marked text.
#pragma once

#include <string>
#include <vector>

struct PoEntry {
  std::string context;  // msgctxt, empty when none
  std::string id;       // msgid: the Dutch text
  std::string text;     // msgstr: empty when not yet written
  std::string notes;    // extracted comments (#.), one per line
  bool fuzzy = false;
  int line = 0;  // where the entry starts, for messages
};

// Parses one catalog. The header entry (empty msgid) and obsolete entries
// are left out. On a syntax error returns false with a message naming the
// line.
bool ParsePo(const std::string& source, std::vector<PoEntry>& entries,
             std::string& error);

// The key a table is sorted and looked up by: gettext's context, EOT, id.
std::string PoKey(const std::string& context, const std::string& id);
