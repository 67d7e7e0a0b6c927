// The panel beside the picture in the window: where it goes, and the method it shows (see
// method.h) written with the 8x8 font at a whole-number scale. It takes room the picture leaves
// free and never covers the picture.
#pragma once

#include "graph/method.h"
#include "graph/window/scaling.h"

#include <cstdint>
#include <string>
#include <vector>

struct sidepanel {
    int x = 0, y = 0, width = 0, height = 0; // in the room; width 0 when there is no panel
    int scale = 0;                           // of the 8x8 font
    bool operator==(const sidepanel&) const = default;
};

// The panel is laid out for lines this many characters long; longer ones are wrapped.
constexpr int panel_columns = 28;

// When the room has at least a quarter of the picture's width to spare, moves the picture to
// the room's left edge and gives the panel the room right of it; otherwise there is no panel
// and the picture stays as it is.
sidepanel place_panel(picture& p, int room_width, int room_height);

// One line of the panel: its text and colour, and the colour of the bar behind it.
struct panelline {
    std::string text;
    int color = 7;
    int bar = 0;
    bool operator==(const panelline&) const = default;
};
// What the panel writes, top to bottom, each line at most panel_columns long: nothing outside a
// lesson, the method's name before its first step, then its pseudocode with the lit line on a
// bar, the two counters and the step number.
std::vector<panelline> panel_lines(const methodpanel& m);

// Draws the panel's lines into its place in the surface, over black; colors are the palette
// in the surface's pixels.
void draw_panel(const std::vector<panelline>& lines, const sidepanel& place,
                const std::uint32_t colors[16], const surface& out);
