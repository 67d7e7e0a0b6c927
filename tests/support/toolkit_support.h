// What the toolkit tests share: the headless screen started in the test process with a trace of
// the texts drawn, a watch on the pointer, script lines for clicks, and copies of the screen.
#pragma once

#include "bile/bile.h"
#include "support.h"

#include <cstdint>
#include <string>
#include <vector>

// Starts the headless screen in this process with the script, tracing every text drawn.
void start_traced(const std::string& script);
// The texts drawn since start_traced, in order.
std::vector<drawn> drawn_texts();
// Only those drawn with the reference point (x, y).
std::vector<drawn> drawn_at(int x, int y);

// Whether every hide of the pointer since start_traced was followed by its show before the next
// hide, and the pointer is visible now. The test programs are linked so that every hide and show
// passes through here.
bool pointer_kept();
// Called with every hide (false) and show (true) of the pointer while set.
extern void (*pointer_watch)(bool visible);

// Script lines: a click at (x, y), n times over.
std::string click(int x, int y, int n = 1);

// The whole screen, row by row.
std::vector<std::uint8_t> screen_copy();
// The screen as draw leaves it on black when only these balls (x, y, number, colour) are drawn;
// the screen in force is cleared for it.
struct shown {
    int x, y, nr, color;
};
std::vector<std::uint8_t> screen_of(const std::vector<shown>& balls);
// The pixels of a rectangle (corners inclusive), row by row.
std::vector<std::uint8_t> region(int x1, int y1, int x2, int y2);

// A ball at (x, y) showing nr, not drawn.
bila ball(int x, int y, int nr);
