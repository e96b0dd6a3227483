// One part of the game played in both editions on the same keys, and the
// check that the English edition keeps the Dutch layout.
#pragma once

#include <functional>
#include <string>

#include "tests/harness.h"

struct Editions {
  RunResult dutch, english;
};

// Runs part in each edition, from a fresh console and game directory, and
// ends the program with kReturned when part returns. prepare, when given,
// readies each edition's game directory first.
Editions PlayBoth(const std::function<void()>& part, const std::string& script,
                  const std::function<void(const GameDir&)>& prepare = {});

// Every cell's attribute alike.
bool SameAttributes(const Snap& a, const Snap& b);

enum class Colours { Compared, Ignored };

// Both end alike after the same waits, at the same virtual time; at every
// wait the same rows are in use at the same time, with the cursor shown
// alike on the same row and, unless ignored, the same colours cell by cell.
void ExpectSameLayout(const Editions& e, Colours colours = Colours::Compared);
