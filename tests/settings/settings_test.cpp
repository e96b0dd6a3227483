// snorkade.ini: the six-byte real format and ReadSpeed.
#include "common/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "kit/screenkit.h"
#include "tests/harness.h"

namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

struct Value {
  double value;
  Real6 bytes;
} const kValues[] = {
    {kSpeed286, {0x76, 0x8D, 0x97, 0x6E, 0x12, 0x03}},
    {kSpeed386, {0x76, 0x1B, 0x0D, 0xE0, 0x2D, 0x10}},
    {kSpeed486, {0x74, 0xAA, 0x82, 0x51, 0x49, 0x1D}},
    {kSpeedPentium100, {0x72, 0xE2, 0x58, 0x17, 0xB7, 0x51}},
    {kSpeedPentium200, {0x71, 0xE2, 0x58, 0x17, 0xB7, 0x51}},
};

TEST(Real6, TheFiveSpeedValuesByteForByte) {
  for (const Value& v : kValues) {
    EXPECT_EQ(ToReal6(v.value), v.bytes) << v.value;
    EXPECT_NEAR(FromReal6(v.bytes), v.value, v.value * 1e-11);
  }
  EXPECT_GT(FromReal6(kValues[1].bytes), FromReal6(kValues[0].bytes));
}

TEST(Real6, ZeroSignAndRoundTrip) {
  EXPECT_EQ(FromReal6({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0);
  EXPECT_EQ(ToReal6(0), (Real6{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(FromReal6({0x81, 0, 0, 0, 0, 0}), 1.0);
  EXPECT_EQ(FromReal6({0x81, 0, 0, 0, 0, 0x80}), -1.0);
  for (double d : {-2.5, 3.0, 1e-30, 123456.789})
    EXPECT_NEAR(FromReal6(ToReal6(d)), d, std::abs(d) * 1e-11) << d;
}

double SpeedRead(const GameDir& dir, RunResult* out = nullptr) {
  RunResult r = RunHeadless(
      [] {
        double s = ReadSpeed();
        Write(std::to_string(s));
      },
      "", dir);
  if (out) *out = r;
  std::string row = r.final.Row(1);
  return r.exitCode == 0 ? std::atof(row.c_str()) : -1;
}

TEST(ReadSpeed, ReadsTheFirstSixBytes) {
  GameDir dir;
  EXPECT_NEAR(SpeedRead(dir), 0.000025, 1e-9);
  dir.Write("snorkade.ini", Bytes({0x76, 0x8D, 0x97, 0x6E, 0x12, 0x03, 0x99}));
  EXPECT_NEAR(SpeedRead(dir), 0.0005, 1e-9);
  dir.Write("snorkade.ini", Bytes({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(SpeedRead(dir), 0.0);
}

TEST(ReadSpeed, AShortFileIsRuntimeError100) {
  GameDir dir;
  dir.Write("snorkade.ini", Bytes({0x71, 0xE2, 0x58}));
  RunResult r;
  SpeedRead(dir, &r);
  EXPECT_EQ(r.exitCode, 100) << Explain(r);
  EXPECT_EQ(r.out.rfind("Runtime error 100 at ", 0), 0u) << r.out;
}

TEST(ReadSpeed, AMissingOrReadOnlyFileGivesTheTwoLineMessage) {
  for (bool readOnly : {false, true}) {
    GameDir dir;
    if (readOnly)
      chmod(dir.File("snorkade.ini").c_str(), 0444);
    else
      dir.Remove("snorkade.ini");
    RunResult r;
    SpeedRead(dir, &r);
    EXPECT_EQ(r.exitCode, 0) << Explain(r);
    EXPECT_EQ(r.final.Text(1, 1, 50),
              "AAAAAAAAAHHHHHHHH, Er is een fout in het programma");
    EXPECT_EQ(r.final.Text(1, 2, 32), "Dat is natuurlijk jouw schuld...");
  }
}

TEST(WriteSpeed, ReplacesTheFileWithSixBytes) {
  GameDir dir;
  dir.Write("snorkade.ini", std::string(40, 'x'));
  RunResult r = RunHeadless([] { WriteSpeed(kSpeed386); }, "", dir);
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  EXPECT_EQ(dir.Read("snorkade.ini"),
            Bytes({0x76, 0x1B, 0x0D, 0xE0, 0x2D, 0x10}));
}

TEST(WriteSpeed, AFailureEndsInTheRuntimeErrorAndKeepsTheOldFile) {
  GameDir dir;
  chmod(dir.path().c_str(), 0555);
  RunResult r = RunHeadless([] { WriteSpeed(kSpeed386); }, "", dir);
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(r.exitCode, 5) << Explain(r);
  EXPECT_EQ(r.out, "Runtime error 005 at WriteSpeed.\n");
  EXPECT_EQ(dir.Read("snorkade.ini"),
            Bytes({0x71, 0xE2, 0x58, 0x17, 0xB7, 0x51}));
}

}  // namespace
