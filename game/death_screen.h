// The screen every death in the story ends on.
#pragma once

[[noreturn]] void DeathScreen();
