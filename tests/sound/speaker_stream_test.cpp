// The speaker stream that the SDL device and the page's audio thread
// share: where its changes land, whatever the blocks, and what a full
// queue and a mute leave sounding.
#include "console/sound/speaker_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "console/console.h"

using namespace console;

namespace {

constexpr int kA440 = kTimerClockHz / 440;
constexpr int kHigh = kTimerClockHz / 2000;

std::vector<float> Render(SpeakerStream& stream, double first, int n,
                          int block) {
  std::vector<float> out(n);
  for (int done = 0; done < n; done += block) {
    int len = std::min(block, n - done);
    stream.Render(
        first + done, len, [](const SpeakerStream::Change& c) { return c.at; },
        [&](int i, double v) { out[done + i] = static_cast<float>(v); },
        [](const SpeakerStream::Change&, double) {});
  }
  return out;
}

bool Sounds(const std::vector<float>& s, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (s[i] != 0) return true;
  return false;
}

TEST(SpeakerStream, ChangesLandOnTheirSamplesWhateverTheBlocks) {
  const SpeakerStream::Change changes[] = {
      {101, kA440, true}, {2000, kHigh, true}, {2001, kA440, true},
      {5000, 0, true},    {7000, kHigh, true}, {9000, 0, true}};
  std::vector<float> whole;
  for (int block : {1, 7, 128, 240, 1024, 12000}) {
    SCOPED_TRACE(block);
    auto stream = std::make_unique<SpeakerStream>();
    for (const auto& c : changes) stream->Push(c);
    std::vector<float> s = Render(*stream, 0, 12000, block);
    if (whole.empty()) whole = s;
    // The same samples, but for rounding: the phase moves on in other steps.
    for (size_t i = 0; i < s.size(); ++i)
      ASSERT_NEAR(s[i], whole[i], 1e-6) << i;
  }
  EXPECT_FALSE(Sounds(whole, 0, 101));
  EXPECT_TRUE(Sounds(whole, 101, 200));
  // Faded out over a millisecond after the off.
  EXPECT_FALSE(Sounds(whole, 5000 + 48 + 2, 7000));
  EXPECT_FALSE(Sounds(whole, 9000 + 48 + 2, 12000));
}

// A device that stalls must not play a backlog of stale changes.
TEST(SpeakerStream, AFullQueueKeepsOnlyTheLatestState) {
  for (int latest : {0, kA440}) {
    SCOPED_TRACE(latest);
    auto stream = std::make_unique<SpeakerStream>();
    for (int i = 0; i < 5000; ++i)
      stream->Push({static_cast<double>(i), i % 2 ? kHigh : 0, true});
    stream->Push({6000, latest, true});
    std::vector<float> s = Render(*stream, 8000, 480, 240);
    EXPECT_EQ(Sounds(s, 0, 480), latest != 0);
    EXPECT_TRUE(stream->Idle());
    // Then it takes changes as before.
    stream->Push({8600, latest ? 0 : kHigh, true});
    s = Render(*stream, 8480, 480, 240);
    EXPECT_EQ(Sounds(s, 0, 120), latest != 0);
    EXPECT_EQ(Sounds(s, 120 + 48 + 2, 480), latest == 0);
  }
}

TEST(SpeakerStream, MutedLaterChangesStaySilent) {
  auto stream = std::make_unique<SpeakerStream>();
  stream->Push({0, kA440, true});
  EXPECT_TRUE(Sounds(Render(*stream, 0, 480, 240), 0, 480));
  stream->Mute();
  std::vector<float> s = Render(*stream, 480, 240, 240);
  EXPECT_FALSE(Sounds(s, 48 + 2, 240));
  stream->Push({800, kA440, true});
  EXPECT_FALSE(Sounds(Render(*stream, 720, 480, 240), 0, 480));
  EXPECT_TRUE(stream->Idle());
}

}  // namespace
