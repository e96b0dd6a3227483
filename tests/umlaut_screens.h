// The English edition played on a catalog whose every o is an ö (built
// beside the tests): each ö must reach the screen as the one code page 437
// letter, standing where the real catalog shows an o, with every other
// cell, colour and wait the same.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/language.h"
#include "tests/harness.h"
#include "texts/catalog.h"

extern const console::CatalogEntry kUmlautCatalog[];
extern const int kUmlautCatalogSize;

namespace umlaut {

constexpr uint8_t kUmlautO = 0x94;  // ö in code page 437

// scene in the English edition, on the real catalog or the umlaut one.
inline RunResult RunEnglish(const std::function<void()>& scene,
                            const std::string& script, const GameDir& dir,
                            bool umlaut) {
  return RunHeadless(
      [&] {
        if (umlaut) UseEnglishCatalog(kUmlautCatalog, kUmlautCatalogSize);
        console::SetProgramLanguage(console::Language::English);
        scene();
      },
      script, dir);
}

// Fails where one screen differs from the other but by an ö for an o;
// returns how many such ö there are.
inline int CompareScreen(const Snap& real, const Snap& umlaut) {
  int shown = 0;
  for (int cell = 0; cell < console::kScreenCols * console::kScreenRows;
       ++cell) {
    uint8_t want = real.cells[cell * 2], got = umlaut.cells[cell * 2];
    if (want == 'o' && got == kUmlautO) {
      ++shown;
    } else if (want != got ||
               real.cells[cell * 2 + 1] != umlaut.cells[cell * 2 + 1]) {
      ADD_FAILURE() << "column " << cell % console::kScreenCols + 1 << ", row "
                    << cell / console::kScreenCols + 1
                    << "\nthe real catalog:\n"
                    << real.Dump() << "the umlaut catalog:\n"
                    << umlaut.Dump();
      return shown;
    }
  }
  return shown;
}

// scene on both catalogs, each in a fresh copy of the game directory that
// prepare makes; returns the ö shown on all screens together.
inline int CompareRuns(
    const std::function<void()>& scene, const std::string& script,
    const std::function<void(const GameDir&)>& prepare = [](const GameDir&) {
    }) {
  GameDir realDir, umlautDir;
  prepare(realDir);
  prepare(umlautDir);
  RunResult real = RunEnglish(scene, script, realDir, false);
  RunResult shown = RunEnglish(scene, script, umlautDir, true);
  EXPECT_TRUE(real.ok()) << Explain(real);
  EXPECT_TRUE(shown.ok()) << Explain(shown);
  EXPECT_EQ(shown.exitCode, real.exitCode);
  EXPECT_EQ(shown.endTimeMs, real.endTimeMs);
  EXPECT_EQ(shown.snaps.size(), real.snaps.size());
  int count = CompareScreen(real.final, shown.final);
  for (size_t i = 0; i < real.snaps.size() && i < shown.snaps.size(); ++i) {
    SCOPED_TRACE("snapshot " + std::to_string(i));
    EXPECT_EQ(shown.snaps[i].timeMs, real.snaps[i].timeMs);
    count += CompareScreen(real.snaps[i], shown.snaps[i]);
  }
  return count;
}

}  // namespace umlaut
