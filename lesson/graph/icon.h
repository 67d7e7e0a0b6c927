// The program's icon: three numbered balls as the lessons draw them, on black. The window
// shows it and the desktop's menu entry installs it.
#pragma once

#include <cstdint>
#include <vector>

struct iconimage {
    int size = 0;                    // width and height in pixels
    std::vector<std::uint32_t> argb; // row by row, 0xAARRGGBB
};

// Draws the icon at size x size pixels: scaled up by a whole number with sharp pixels, then
// down to the size with smoothing. The balls are drawn with the screen's own circle and font in
// a corner of the framebuffer, which is put back as it was; call it between frames.
iconimage icon_image(int size);
