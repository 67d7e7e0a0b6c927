// The program's icon as the window and the desktop show it: the picture the program set
// (SetIcon), scaled to a size.
#pragma once

#include <cstdint>
#include <vector>

struct iconimage {
    int size = 0;                    // width and height in pixels; 0 when no icon is set
    std::vector<std::uint32_t> argb; // row by row, 0xAARRGGBB
};

// The icon at size x size pixels: scaled up by a whole number with sharp pixels, then down to
// the size with smoothing, the see-through background blended by its coverage.
iconimage icon_image(int size);
