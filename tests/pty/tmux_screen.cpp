/*
 * Drives a program inside a tmux server of its own by running tmux commands through the shell and
 * reading what they print. The constructor makes a temporary directory for the socket and
 * settings, which every later command names again, and the destructor stops the server before
 * deleting it. Waiting is done by polling: the pane is captured again and again until the text or
 * the end shows. Styled rows are captured with their escape sequences, which StyleColumns turns
 * into one style per character.
 */
#include "tests/pty/tmux_screen.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/on_path.h"
#include "tests/temp_path.h"

namespace {

// Makes s one shell word. A quote inside closes the word, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The exit status is dropped and a failed popen gives "", so callers can judge a command only by
// its text.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// A final line feed adds no empty row: "a\nb\n" gives two rows, and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

}  // namespace

bool TmuxScreen::Available() { return OnPath("tmux"); }

TmuxScreen::TmuxScreen(const std::string& program, const std::string& term,
                       int cols, int rows) {
  std::string pattern = TempPattern("snorkade-tmux");
  // On failure dir_ stays empty and started_ false, which tells the destructor that there is
  // nothing to stop or delete.
  if (!mkdtemp(pattern.data())) return;
  dir_ = pattern;
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // tmux starts. Without remain-on-exit the pane would vanish with the program, and neither its
  // last screen nor pane_dead could be read.
  std::ofstream(dir_ + "/conf") << "set -g remain-on-exit on\n"
                                   "set -g status off\n"
                                   "set -g history-limit 200\n";
  // The program is quoted twice because two shells read it: the one popen starts, and the one tmux
  // starts for the pane.
  Tmux("new-session -d -x " + std::to_string(cols) + " -y " +
       std::to_string(rows) + " " +
       Quote("env TERM=" + term + " ESCDELAY=25 " + Quote(program)));
  // The format is the plain word ok, printed for each pane; without a running server nothing is
  // printed.
  started_ = Tmux("list-panes -F ok").find("ok") != std::string::npos;
}

TmuxScreen::~TmuxScreen() {
  if (dir_.empty()) return;
  Tmux("kill-server");
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string TmuxScreen::Tmux(const std::string& args) const {
  // Errors are thrown away, so a failed command looks like one that printed nothing.
  return Run("tmux -S " + Quote(dir_ + "/sock") + " -f " +
             Quote(dir_ + "/conf") + " " + args + " 2>/dev/null");
}

std::vector<std::string> TmuxScreen::Rows(bool history) const {
  std::vector<std::string> rows =
      Lines(Tmux(std::string("capture-pane -p") + (history ? " -S -" : "")));
  for (std::string& r : rows) {
    while (!r.empty() && r.back() == ' ') r.pop_back();
  }
  return rows;
}

// Row 0 is the top visible row, as in Rows() without history. A failed capture gives "".
std::string TmuxScreen::StyledRow(int row) const {
  std::string n = std::to_string(row);
  std::vector<std::string> rows =
      Lines(Tmux("capture-pane -p -e -S " + n + " -E " + n));
  return rows.empty() ? "" : rows[0];
}

bool TmuxScreen::WaitFor(const std::string& text, int timeoutMs) const {
  // Looks before it checks the time, so a timeout of 0 still looks once. Only the sleeps are
  // counted, so the real wait is longer by the time tmux takes.
  for (int waited = 0;; waited += 50) {
    for (const std::string& r : Rows()) {
      if (r.find(text) != std::string::npos) return true;
    }
    if (waited >= timeoutMs) return false;
    usleep(50000);
  }
}

bool TmuxScreen::WaitForEnd(int timeoutMs) const {
  for (int waited = 0;; waited += 50) {
    if (Tmux("list-panes -F '#{pane_dead}'").find('1') != std::string::npos)
      return true;
    if (waited >= timeoutMs) return false;
    usleep(50000);
  }
}

void TmuxScreen::Type(const std::string& text) const {
  for (size_t i = 0; i < text.size();) {
    // One key: a character, or a whole escape sequence.
    size_t end = i + 1;
    if (text[i] == '\x1b' && end < text.size() &&
        (text[end] == '[' || text[end] == 'O')) {
      // Steps over the '[' or 'O' first: both lie in the range 0x40 to 0x7e that ends a sequence,
      // so the loop would stop there at once. "\x1b[B" thus goes out as one key of three bytes.
      ++end;
      while (end < text.size() && (text[end] < 0x40 || text[end] > 0x7e)) ++end;
      if (end < text.size()) ++end;
    }
    while (end < text.size() && (text[end] & 0xc0) == 0x80) ++end;
    // With -l the text is sent literally, so that it is not looked up as a key name.
    Tmux("send-keys -l " + Quote(text.substr(i, end - i)));
    usleep(10000);
    i = end;
  }
}

void TmuxScreen::Paste(const std::string& text) const {
  // The "--" keeps text that starts with a dash from being read as an option.
  Tmux("set-buffer -- " + Quote(text));
  Tmux("paste-buffer -p -d");
}

namespace {

// Changes only what the codes name and leaves the rest of style as it was, since attributes carry
// on from one sequence to the next.
void ApplySgr(const std::string& params, CellStyle& style) {
  std::vector<int> codes;
  std::istringstream in(params);
  for (std::string p; std::getline(in, p, ';');)
    codes.push_back(p.empty() ? 0 : std::stoi(p));
  // "\x1b[m" has no parameters and means a reset, the same as code 0.
  if (codes.empty()) codes.push_back(0);
  for (size_t i = 0; i < codes.size(); ++i) {
    int c = codes[i];
    if (c == 0) style = CellStyle{};
    if (c == 7) style.reverse = true;
    if (c == 27) style.reverse = false;
    if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97) || c == 39) style.fg = c;
    if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107) || c == 49) style.bg = c;
    // The two numbers after 38 or 48 must be skipped: in 38;5;7 the 7 is a colour, giving fg 1007,
    // and would otherwise switch reverse on.
    if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (c == 38 ? style.fg : style.bg) = 1000 + codes[i + 2];
      i += 2;
    }
  }
}

}  // namespace

// The result is only as long as the row's text, so a caller must resize it before indexing columns
// further right. "\x1b[44mab" gives two columns, both with bg 44.
std::vector<CellStyle> StyleColumns(const std::string& styledRow) {
  std::vector<CellStyle> columns;
  CellStyle style;
  for (size_t i = 0; i < styledRow.size();) {
    if (styledRow[i] == '\x1b' && i + 1 < styledRow.size() &&
        styledRow[i + 1] == '[') {
      size_t end = styledRow.find_first_not_of("0123456789;", i + 2);
      if (end == std::string::npos) break;
      if (styledRow[end] == 'm')
        ApplySgr(styledRow.substr(i + 2, end - i - 2), style);
      // Sequences that end in something other than 'm' are skipped too, and take up no column.
      i = end + 1;
      continue;
    }
    // One column per character, whatever its UTF-8 length.
    if ((static_cast<unsigned char>(styledRow[i]) & 0xc0) != 0x80)
      columns.push_back(style);
    ++i;
  }
  return columns;
}
