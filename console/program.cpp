/*
 * Keeps one shared ProgramInfo; the strings it points to are not copied.
 */
#include "console/program.h"

namespace console {

namespace {
ProgramInfo gProgram;
}

void SetProgramInfo(const ProgramInfo& info) { gProgram = info; }
const ProgramInfo& Program() { return gProgram; }

}  // namespace console
