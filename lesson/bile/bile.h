// The numbered ball: a circle with its number in the middle, drawn, recoloured and erased on
// exactly the same pixels, and animated along a line (move) or two arcs (swap).
#pragma once

#include <array>
#include <cstdint>

constexpr int rbila = 15;

struct bila {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int8_t nr = 0;

    void setnr(int newnr);
    int getnr() const;
    // Changes the position only; the picture stays where it was.
    void setxy(int newx, int newy);
    int getx() const;
    int gety() const;
    // Draws the ball in white, or in the given colour; colour 0 on black erases it.
    void draw();
    void drawcolor(int color);
    // Carries the picture in a straight line to the new centre, paced by pauza.
    void move(int newx, int newy);
    // Exchanges the pictures and the positions of two balls of one row: the left ball passes
    // under the row, the right one over it, the arcs height pixels deep.
    void swap(bila& other, double height);
};

// A row of balls, used from index 1 to 20; index 0 is never used.
using sbile = std::array<bila, 21>;

// Milliseconds waited before each animation step; 2 at start-up.
void setpauza(int newpauza);
