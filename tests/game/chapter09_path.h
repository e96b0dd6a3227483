// Plans a safe way through the chase from the fixed time of day of the
// harness (so a fixed random sequence) and a row of 100 virtual ms (the
// default settings), and turns it into timed keys.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chapter09 {

constexpr long kRow = 100;

// What the crowd looks like, worked out independently from the rules of
// the game: row n of the list is the n-th row written at the top. This is
// an oracle that re-implements on purpose the console's random generator
// (console/random.cpp) and the chase's walls and people
// (game/chapters/chapter09_chase.cpp): a change to the crowd there is made
// here too.
struct Crowd {
  std::vector<std::array<uint8_t, 81>> rows;  // [n][column], 1-based

  explicit Crowd(int count) {
    uint32_t seed = 12 * 256;  // SeedRandom at 12:00:00.00
    auto below = [&seed](int n) {
      seed = seed * 134775813u + 1;
      return static_cast<int>((uint64_t{seed} * n) >> 32);
    };
    int leftTarget = below(20) + 1, rightTarget = below(20) + 1;
    int left = 0, right = 0;
    auto step = [&below](int& width, int& target) {
      if (width < target)
        ++width;
      else if (width > target)
        --width;
      else
        target = below(20) + 1;
    };
    rows.resize(count + 1);
    for (int n = 1; n <= count; ++n) {
      step(left, leftTarget);
      step(right, rightTarget);
      auto& row = rows[n];
      row.fill(0);
      for (int i = 0; i < 10; ++i) row[below(79) + 1] = 1;
      for (int c = 1; c <= left; ++c) row[c] = 219;
      for (int c = 80 - right; c <= 80; ++c) row[c] = 219;
    }
  }
  // What scrolls into the player's row on game row m.
  uint8_t AtPlayerRow(int m, int col) const {
    return m < 24 ? 0 : rows[m - 23][col];
  }
};

// Columns of the player after each row (index 0 = the start, 41), such
// that nothing scrolls onto him on any row up to last, or nothing until
// the last row and something then (endCaught). Moves at most two a row.
inline std::optional<std::vector<int>> PlanRun(const Crowd& crowd, int last,
                                               bool endCaught,
                                               std::vector<int> fixed = {}) {
  fixed.resize(last + 1, 0);
  std::vector<std::array<bool, 81>> ok(last + 1);
  for (int p = 1; p <= 80; ++p) {
    bool hit = crowd.AtPlayerRow(last, p) != 0;
    ok[last][p] = (hit == endCaught) && (!fixed[last] || fixed[last] == p);
  }
  for (int m = last - 1; m >= 0; --m)
    for (int p = 1; p <= 80; ++p) {
      bool safe = crowd.AtPlayerRow(m, p) == 0 && (!fixed[m] || fixed[m] == p);
      bool next = false;
      for (int d = -2; d <= 2; ++d)
        if (p + d >= 1 && p + d <= 80 && ok[m + 1][p + d]) next = true;
      ok[m][p] = safe && next;
    }
  if (!ok[0][41]) return std::nullopt;
  std::vector<int> path{41};
  for (int m = 1; m <= last; ++m) {
    const int p = path.back();
    for (int d : {0, 1, -1, 2, -2})
      if (p + d >= 1 && p + d <= 80 && ok[m][p + d]) {
        path.push_back(p + d);
        break;
      }
  }
  return path;
}

// Timed script items, kept in time order whatever order they are added.
struct Timed {
  std::vector<std::pair<long, std::string>> items;

  void Add(long ms, const std::string& token) { items.push_back({ms, token}); }
  // The moves of row m in its middle.
  void Steer(const std::vector<int>& path, long rowMs = kRow) {
    for (size_t m = 1; m < path.size(); ++m) {
      const int d = path[m] - path[m - 1];
      for (int i = 0; i < std::abs(d); ++i)
        Add((m - 1) * rowMs + rowMs / 2, d > 0 ? "Right" : "Left");
    }
  }
  void StatusSnap(int rows) { Add(rows * kRow + kRow / 2, "snap"); }
  std::vector<std::pair<long, std::string>> Sorted() const {
    auto sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    return sorted;
  }
  // For a chase that starts at virtual time 0.
  std::string Script(const std::string& before,
                     const std::string& after) const {
    std::string s = before;
    for (auto& [ms, token] : Sorted())
      s += " @" + std::to_string(ms) + " " + token;
    return s + " " + after;
  }
  // For a chase that starts whenever the last key before it is read: each
  // item timed from the one before.
  std::string RelativeScript() const {
    std::string s;
    long last = 0;
    for (auto& [ms, token] : Sorted()) {
      s += " wait " + std::to_string(ms - last) + " " + token;
      last = ms;
    }
    return s + " ";
  }
};

}  // namespace chapter09
