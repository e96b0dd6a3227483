// Capabilities read through the terminfo library, each call made with
// this entry as the library's current terminal.
#include "console/terminal/caps.h"

#include <ncursesw/term.h>

namespace console {

namespace {

// Makes t the library's current terminal while it lives.
class Current {
 public:
  explicit Current(TERMINAL* t) : saved_(set_curterm(t)) {}
  ~Current() { set_curterm(saved_); }

 private:
  TERMINAL* saved_;
};

std::string* gPadded = nullptr;
int PutPadded(int c) {
  gPadded->push_back(static_cast<char>(c));
  return c;
}

}  // namespace

std::unique_ptr<Terminfo> Terminfo::Load(const char* name, int fd) {
  int err = 0;
  if (setupterm(name, fd, &err) != 0) return nullptr;
  return std::unique_ptr<Terminfo>(new Terminfo(cur_term));
}

Terminfo::~Terminfo() { del_curterm(term_); }

const char* Terminfo::Str(const char* name) const {
  Current current(term_);
  char* s = tigetstr(name);
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

bool Terminfo::Flag(const char* name) const {
  Current current(term_);
  return tigetflag(name) > 0;
}

int Terminfo::Num(const char* name) const {
  Current current(term_);
  int n = tigetnum(name);
  return n < 0 ? -1 : n;
}

std::string Terminfo::Param(const char* cap, int p1, int p2) const {
  Current current(term_);
  const char* s = cap ? tiparm(cap, p1, p2) : nullptr;
  return s ? s : "";
}

std::string Terminfo::Pad(const char* cap) const {
  std::string out;
  if (cap == nullptr) return out;
  Current current(term_);
  gPadded = &out;
  tputs(cap, 1, PutPadded);
  gPadded = nullptr;
  return out;
}

}  // namespace console
