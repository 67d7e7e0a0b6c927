// How the 640x480 screen fills a window or a display: the largest picture of the screen's shape
// that fits the room, centred, and the screen's pixels drawn into it. A picture that is a whole
// multiple of the screen repeats each pixel; any other is the screen scaled up by the next whole
// number with nearest pixels and then averaged down to the picture's size, so that every pixel
// stays sharp and only the edges between two colours are blended, over one pixel at most.
#pragma once

#include "graph/backend.h"

#include <cstdint>
#include <vector>

struct picture {
    int x = 0, y = 0;          // the top-left corner in the room
    int width = 0, height = 0; // 4t x 3t, so that both axes scale alike
    int whole = 0;             // the whole-number scale, or 0 when the picture is averaged
    bool operator==(const picture&) const = default;
};

// The picture that fills a room of the given size (at least 4x3).
picture fit_picture(int room_width, int room_height);
// The screen pixel shown at a point of the room, held to the screen at the picture's edges.
void room_to_screen(const picture& p, int rx, int ry, int& sx, int& sy);

// 32-bit pixels of a surface: where each 8-bit channel sits, and the bits always set.
struct pixelformat {
    int rshift = 16, gshift = 8, bshift = 0;
    std::uint32_t fixed = 0xFF000000u;
};

// A surface to draw into, at least as large as the room.
struct surface {
    std::uint32_t* pixels = nullptr;
    int pitch = 0; // in pixels
};

// How the pixels along one axis of an averaged picture take the screen's: picture pixel d blends
// the screen pixels from first[d] on with the shares share[taps[d]] .. share[taps[d + 1] - 1],
// in 1/256ths that add up to one; screen pixel s reaches picture pixels from[s] .. to[s].
struct axis {
    std::vector<int> first;
    std::vector<int> taps;
    std::vector<std::uint16_t> share;
    std::vector<int> from, to;
};

// A picture with all its drawing needs, made once for each size.
struct scaler {
    picture p;
    pixelformat format;
    std::uint32_t colors[16] = {}; // the palette in the surface's pixels
    axis columns, rows;            // averaged pictures only
};

scaler make_scaler(const picture& p, const pixelformat& format);
// Draws the screen's rectangle r into the picture; gives the room's rectangle it drew.
screenrect scale_rect(const scaler& s, const std::uint8_t* screen, const screenrect& r,
                      const surface& out);
