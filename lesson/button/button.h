// The push button: a light-grey raised rectangle with a centred caption, drawn normal or pushed
// in, and a hit test against the pointer. Its owner polls the pointer.
#pragma once

#include <cstdint>
#include <string>

struct tbutton {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string capt;

    // Stores the rectangle of two opposite corners given in any order, sorted per axis.
    void init(int xa, int ya, int xb, int yb);
    void setcap(const std::string& text);
    // Draw the raised and the pushed look; the caller's drawing settings and pointer are kept.
    void drawnorm();
    void drawpush();
    // True when the pointer is strictly inside the rectangle (the outline is outside).
    bool mouseover();
};
