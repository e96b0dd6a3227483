// Keys that play the hide-out through with an empty joke file and the
// answer "n", a snapshot at every wait.
#pragma once

#include <string>

namespace chapter10 {

// Nothing in the chapter takes time but the 22 jingles.
constexpr long long kFaceStartMs = 22 * 710;

// Snapshot numbers.
constexpr int kHiding = 0;
constexpr int kFirstJoke = 1;  // 52 joke screens
constexpr int kQuestion = 53;
constexpr int kQuestionAfterWrongKeys = 54;
constexpr int kReply = 55;
constexpr int kEscapePod = 56;
constexpr int kFirstNoise = 57;  // 8 noise screens
constexpr int kLanding = 65;
constexpr int kFirstFace = 66;     // 5 frames
constexpr int kFirstPostman = 71;  // 6 dialogue lines
constexpr int kTelegram = 77;
constexpr int kStatement = 78;
constexpr int kStatementRemark1 = 79;
constexpr int kStatementRemark2 = 80;
constexpr int kWalkingHome = 81;

inline std::string Waits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "snap a ";
  return s;
}

inline std::string Script() {
  std::string s = Waits(1 + 52);
  s += "snap J N x snap n ";
  s += Waits(1 + 1 + 8 + 1);
  // During the face: keys typed ahead, a snapshot in each frame.
  long long t = kFaceStartMs;
  s += "@" + std::to_string(t + 100) + " q ";
  for (int frame = 0; frame < 5; ++frame)
    s += "@" + std::to_string(t + 250 + frame * 500) + " snap ";
  s += "@" + std::to_string(t + 2900) + " w ";
  s += Waits(6 + 1 + 3 + 1);
  return s;
}

}  // namespace chapter10
