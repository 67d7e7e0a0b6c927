// Text of the graphics layer: the box of a text, placed by the justification, and the bitmap and
// stroked glyphs drawn into it through plot and plot_line.
//
// Font 1 is triplex and font 2 the small font; any other number draws with the bitmap font.
// Character sizes are held to 1..10. The pixels of a text depend only on the text, the reference
// point and the settings, never on what the screen holds, so drawing it again in black on black
// erases it.
#include "graph/text.h"

#include "graph/fonts/font_tables.h"
#include "graph/screen_internal.h"

#include <algorithm>

namespace {

constexpr int cell_size = 8;
constexpr int max_charsize = 10;

// Pixels spanned by the em of each stroked font at character sizes 1..10; both grow in step with
// the size from where the program uses them. Triplex size 3 carries the explanation lines: an em of
// 20 keeps the longest of them (50 characters) between x = 20 and x = 606, and its box 21
// pixels high inside the 30-pixel line pitch. Size 4, for the titles, is 4/3 of that, and the
// other sizes follow at 20/3 per step. The small font writes the button captions at size 5,
// where an em of 12 is the largest that keeps "+|-" inside its 25-pixel key; its other sizes
// follow at 12/5 per step, so the two smallest are too small to read.
constexpr int triplex_em[max_charsize] = {7, 13, 20, 27, 33, 40, 47, 53, 60, 67};
constexpr int small_em[max_charsize] = {2, 5, 7, 10, 12, 14, 17, 19, 22, 24};

int charsize_of(const textsettings& ts) {
    return std::clamp(ts.charsize, 1, max_charsize);
}

// The stroked font of the settings, or null for the bitmap font.
const stroke_font* stroke_font_of(const textsettings& ts) {
    if (ts.font == 1) return &triplex_font;
    if (ts.font == 2) return &small_font;
    return nullptr;
}

int em_of(const textsettings& ts) {
    return (ts.font == 1 ? triplex_em : small_em)[charsize_of(ts) - 1];
}

// Em units (never negative) to pixels, halves rounded up.
int to_pixels(int units, int em) {
    return (units * em + stroke_em / 2) / stroke_em;
}

bool has_glyph(unsigned char c) {
    return c >= stroke_first && c < stroke_first + stroke_count;
}

// A code the font lacks takes the room of a blank.
int advance_of(const stroke_font& font, unsigned char c) {
    return font.glyphs[has_glyph(c) ? c - stroke_first : ' ' - stroke_first].advance;
}

int units_of(const stroke_font& font, const std::string& s) {
    int units = 0;
    for (unsigned char c : s) units += advance_of(font, c);
    return units;
}

// Index, within a box n pixels long, of the pixel on the reference point: the first, the middle
// (n/2) or the last.
int reference_index(int n, bool centre, bool end) {
    return centre ? n / 2 : end ? n - 1 : 0;
}

struct point {
    int x;
    int y;
};

// Where a text's picture goes: the top-left corner of its box as drawn horizontally, and the
// reference point about which vertical text turns that picture a quarter counter-clockwise.
struct placement {
    int left;
    int top;
    int x;
    int y;
    int direction;
    int color;
};

// The screen pixel of pixel (u, v) of the horizontal picture, counted from its box's corner.
point on_screen(const placement& p, int u, int v) {
    const int hx = p.left + u;
    const int hy = p.top + v;
    if (p.direction != 1) return {hx, hy};
    return {p.x + (hy - p.y), p.y - (hx - p.x)};
}

void line_of(const placement& p, int u1, int v1, int u2, int v2) {
    const point a = on_screen(p, u1, v1);
    const point b = on_screen(p, u2, v2);
    plot_line(a.x, a.y, b.x, b.y, p.color);
}

// Each font pixel becomes an n x n block; each character takes an 8n x 8n cell.
void draw_bitmap(const placement& p, const std::string& s, int n) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::uint8_t* rows = bitmap_font[static_cast<unsigned char>(s[i])];
        const int cell_left = static_cast<int>(i) * cell_size * n;
        for (int row = 0; row < cell_size; ++row)
            for (int col = 0; col < cell_size; ++col) {
                if (!(rows[row] & (0x80 >> col))) continue;
                const int u = cell_left + col * n;
                for (int dv = 0; dv < n; ++dv) line_of(p, u, row * n + dv, u + n - 1, row * n + dv);
            }
    }
}

// Strokes one pixel wide. Every point is scaled from its em units counted from the start of the
// text, so that rounding never adds up along a line.
void draw_stroked(const placement& p, const stroke_font& font, int em, const std::string& s) {
    int pen = 0;
    for (unsigned char c : s) {
        if (has_glyph(c)) {
            const stroke_glyph& g = font.glyphs[c - stroke_first];
            const stroke_point* points = font.points + g.first;
            for (int k = 1; k < g.count; ++k) {
                const stroke_point& a = points[k - 1];
                const stroke_point& b = points[k];
                if (a.x == pen_up || b.x == pen_up) continue;
                line_of(p, to_pixels(pen + a.x, em), to_pixels(a.y, em), to_pixels(pen + b.x, em),
                        to_pixels(b.y, em));
            }
        }
        pen += advance_of(font, c);
    }
}

} // namespace

// The bitmap box is 8n pixels per character by 8n; a stroked box runs from the first glyph's
// left edge to the last one's advance and over the whole em, both ends included, so that every
// stroke falls inside it.
int text_width(const std::string& s, const textsettings& ts) {
    if (s.empty()) return 0;
    const stroke_font* font = stroke_font_of(ts);
    if (!font) return cell_size * charsize_of(ts) * static_cast<int>(s.size());
    return to_pixels(units_of(*font, s), em_of(ts)) + 1;
}

// The same for every text of a font and size.
int text_height(const std::string&, const textsettings& ts) {
    return stroke_font_of(ts) ? em_of(ts) + 1 : cell_size * charsize_of(ts);
}

// The reference point falls on the box's first, middle (index size/2) or last column for left,
// centre and right justification, and on its top, middle or bottom row for top, centre and
// bottom. Vertical text is the horizontal picture turned a quarter counter-clockwise about the
// reference point, so it reads upwards.
void text_draw(int x, int y, const std::string& s, const textsettings& ts, int color) {
    const int w = text_width(s, ts);
    if (w == 0) return;
    const int h = text_height(s, ts);
    const placement p{x - reference_index(w, ts.horiz == 1, ts.horiz == 2),
                      y - reference_index(h, ts.vert == 1, ts.vert == 0),
                      x,
                      y,
                      ts.direction,
                      color};
    if (const stroke_font* font = stroke_font_of(ts))
        draw_stroked(p, *font, em_of(ts), s);
    else
        draw_bitmap(p, s, charsize_of(ts));
}
