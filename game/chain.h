// The story from the first chapter to the farewell.
#pragma once

// Returns when the story is over; a death ends the program on the way.
void PlayChain();
