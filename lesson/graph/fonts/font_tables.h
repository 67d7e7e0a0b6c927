// The three fonts as tables compiled in at build time: the 8x8 bitmap font in code page 437
// order, and the triplex and small stroked fonts for the printable codes 32..126.
#pragma once

#include <cstdint>

// Cell of each code: eight rows, top first, the leftmost pixel in bit 7.
extern const std::uint8_t bitmap_font[256][8];

// A stroked glyph is drawn in an em of stroke_em units: x runs from the glyph's left edge to its
// advance, y from the top of the em (capitals start at 4, the baseline is at 25, descenders
// reach 32). Every point of a glyph lies inside that frame.
constexpr int stroke_em = 32;
constexpr int stroke_first = 32;
constexpr int stroke_count = 95;

// A point whose x is pen_up ends one stroke; the next point starts another.
constexpr std::uint8_t pen_up = 0xFF;

struct stroke_point {
    std::uint8_t x;
    std::uint8_t y;
};

// Points first .. first + count - 1 of the font's point table.
struct stroke_glyph {
    std::uint8_t advance;
    std::uint16_t first;
    std::uint16_t count;
};

struct stroke_font {
    stroke_glyph glyphs[stroke_count]; // code stroke_first + i
    const stroke_point* points;
};

extern const stroke_font triplex_font;
extern const stroke_font small_font;
