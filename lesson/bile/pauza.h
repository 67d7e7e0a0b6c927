// The animation pace of the ball unit, shared by its drawing and animation files.
#pragma once

#include <cstdint>

// Milliseconds waited before each step of move and swap; set through setpauza.
extern std::int16_t pauza;
