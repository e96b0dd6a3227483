// A terminal's capabilities as the screen uses them, and where its bytes
// go: handed to the screen rather than read from global state, so one
// process can drive several terminals (the renderer's tests do).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct term;  // the terminfo library's own description

namespace console {

class TerminalCaps {
 public:
  virtual ~TerminalCaps() = default;
  // nullptr where the terminal lacks the capability.
  virtual const char* Str(const char* name) const = 0;
  virtual bool Flag(const char* name) const = 0;
  // -1 where the terminal lacks the capability.
  virtual int Num(const char* name) const = 0;
  // A parameterised capability with its parameters put in, padding kept.
  virtual std::string Param(const char* cap, int p1, int p2 = 0) const = 0;
  // A capability as sent to the terminal, its padding done.
  virtual std::string Pad(const char* cap) const = 0;
};

// Takes each batch of bytes for the terminal, whole.
using TerminalSink = std::function<void(std::string_view)>;

// An entry of the terminfo database.
class Terminfo final : public TerminalCaps {
 public:
  // The entry for name ($TERM when nullptr), for a terminal written on
  // through fd; nullptr when the database has none. It stays the current
  // terminal of the terminfo library, for the keys' sequences.
  static std::unique_ptr<Terminfo> Load(const char* name, int fd);
  ~Terminfo() override;
  Terminfo(const Terminfo&) = delete;
  Terminfo& operator=(const Terminfo&) = delete;

  const char* Str(const char* name) const override;
  bool Flag(const char* name) const override;
  int Num(const char* name) const override;
  std::string Param(const char* cap, int p1, int p2) const override;
  std::string Pad(const char* cap) const override;

 private:
  explicit Terminfo(::term* t) : term_(t) {}
  ::term* term_;
};

}  // namespace console
