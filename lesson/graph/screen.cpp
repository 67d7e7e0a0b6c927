// The framebuffer, the drawing state and the drawing primitives.
#include "graph/backend.h"
#include "graph/graph.h"
#include "graph/screen_internal.h"
#include "graph/text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// One byte a pixel, row after row: pixel (x, y) is at y * screen_width + x. That index is valid
// only for a point on the screen, so each access is clipped first.
std::array<std::uint8_t, screen_width * screen_height> framebuffer{};
int drawcolor = 15;
fillsettings fill;
textsettings text;

// What the primitive under way has drawn so far (empty while x1 > x2), and what all primitives
// drew since the backend last took it.
constexpr screenrect nothing{screen_width, screen_height, -1, -1};
// Grows with each mark and goes back to nothing in drawn_done, so a primitive adds one bounding
// rectangle to changed, not one for each pixel.
screenrect drawing = nothing;
changedrects changed;

bool on_screen(int x, int y) {
    return x >= 0 && x <= maxx && y >= 0 && y <= maxy;
}

void sort_corners(int& x1, int& y1, int& x2, int& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}

// Picture buffers start with the width and height as two little-endian 16-bit words.
constexpr unsigned image_header = 4;

// Low byte first: a width of 640, 0x0280, is stored as 0x80, 0x02.
void put_word(std::uint8_t* p, unsigned v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

unsigned get_word(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}

bool empty(const screenrect& r) {
    return r.x1 > r.x2 || r.y1 > r.y2;
}

// The smallest rectangle around both. Joining with nothing gives the other one back, since its
// corners lie beyond the screen's opposite edges and lose every min and max.
screenrect joined(const screenrect& a, const screenrect& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

long area(const screenrect& r) {
    return static_cast<long>(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
}

// Overlapping or side by side: showing the two as one costs nothing more.
bool touching(const screenrect& a, const screenrect& b) {
    // The + 1 lets neighbours without a gap count: a rectangle ending at x 9 touches one starting
    // at 10, but not one starting at 11.
    return a.x1 <= b.x2 + 1 && b.x1 <= a.x2 + 1 && a.y1 <= b.y2 + 1 && b.y1 <= a.y2 + 1;
}

// The last rectangle fills the hole, so the order is not kept and index i then holds a different
// rectangle.
void take_out(int i) {
    changed.rect[i] = changed.rect[--changed.count];
}

// Adds r to the changed rectangles: it swallows those it touches, and when no room is left it
// joins the one that grows least by it.
void add_changed(screenrect r) {
    for (int i = 0; i < changed.count;) {
        if (!touching(changed.rect[i], r)) {
            ++i;
            continue;
        }
        r = joined(r, changed.rect[i]);
        take_out(i);
        // The grown r may now reach rectangles already passed over, so the search starts again. It
        // ends because each restart has removed one.
        i = 0;
    }
    if (changed.count < max_changed) {
        changed.rect[changed.count++] = r;
        return;
    }
    int best = 0;
    long best_growth = -1;
    for (int i = 0; i < changed.count; ++i) {
        // The pixels that would be shown needlessly or anew: joining (0,0)-(9,9) with
        // (20,0)-(29,9) gives 30 by 10, a growth of 300 - 100 = 200.
        const long growth = area(joined(changed.rect[i], r)) - area(changed.rect[i]);
        if (best_growth < 0 || growth < best_growth) {
            best = i;
            best_growth = growth;
        }
    }
    r = joined(r, changed.rect[best]);
    take_out(best);
    // Taking the best one out has made room, so this call cannot come back here. It is needed
    // because the joined rectangle may touch others, which must be swallowed too.
    add_changed(r);
}

// The rectangle (already on the screen) is drawn.
void mark(int x1, int y1, int x2, int y2) {
    drawing = joined(drawing, {x1, y1, x2, y2});
}

// A primitive is done: what it drew counts as changed and the backend is told.
void drawn_done() {
    // A primitive wholly off the screen has marked nothing and adds no rectangle; the backend is
    // told all the same.
    if (!empty(drawing)) add_changed(drawing);
    drawing = nothing;
    screen_changed();
}

} // namespace

// Only marks the pixel; the public primitive that calls it must finish with drawn_done, or the
// change waits for the next primitive to report it.
void plot(int x, int y, int color) {
    if (!on_screen(x, y)) return;
    framebuffer[y * screen_width + x] = static_cast<std::uint8_t>(color & 0x0F);
    mark(x, y, x, y);
}

// Bresenham's line for all directions: err weighs the two axes, and a step may advance x, y or
// both. From (0,0) to (3,1), err starts at 3 - 1 = 2 and the pixels are (0,0), (1,0), (2,1),
// (3,1). Parts off the screen are still walked, pixel by pixel, so the visible part keeps its
// shape.
void plot_line(int x1, int y1, int x2, int y2, int color) {
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1, color);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void screen_reset() {
    framebuffer.fill(0);
    drawing = nothing;
    changed = changedrects{};
    // The whole screen counts as changed, so whatever was shown before is replaced when the
    // backend next takes the changes.
    add_changed({0, 0, maxx, maxy});
    drawcolor = 15;
    fill = fillsettings{};
    text = textsettings{};
}

void ClearDevice() {
    graph_check();
    framebuffer.fill(0);
    mark(0, 0, maxx, maxy);
    if (const backend* b = active_backend()) b->traced_clear();
    drawn_done();
}

void SetColor(int color) {
    graph_check();
    drawcolor = color;
}

int GetColor() {
    graph_check();
    return drawcolor;
}

void SetFillStyle(int pattern, int color) {
    graph_check();
    fill = {pattern, color};
}

fillsettings GetFillSettings() {
    graph_check();
    return fill;
}

void SetTextStyle(int font, int direction, int charsize) {
    graph_check();
    text.font = font;
    text.direction = direction;
    text.charsize = charsize;
}

void SetTextJustify(int horiz, int vert) {
    graph_check();
    text.horiz = horiz;
    text.vert = vert;
}

textsettings GetTextSettings() {
    graph_check();
    return text;
}

drawsettings GetDrawSettings() {
    return {GetTextSettings(), GetFillSettings(), GetColor()};
}

// Puts back what GetDrawSettings returned, so a caller can save the state, draw in its own style
// and restore it.
void SetDrawSettings(const drawsettings& s) {
    SetTextStyle(s.text.font, s.text.direction, s.text.charsize);
    SetTextJustify(s.text.horiz, s.text.vert);
    SetFillStyle(s.fill.pattern, s.fill.color);
    SetColor(s.color);
}

void Bar(int x1, int y1, int x2, int y2) {
    graph_check();
    sort_corners(x1, y1, x2, y2);
    // The empty pattern fills with the background; every other pattern the program uses is solid.
    int color = fill.pattern == emptyfill ? 0 : fill.color;
    // Clipping before the loops keeps the indexes valid. A bar wholly to the right, x 700 to 800,
    // becomes 700 to 639: the loops do not run and nothing is marked.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, maxx);
    y2 = std::min(y2, maxy);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) framebuffer[y * screen_width + x] = color & 0x0F;
    if (x1 <= x2 && y1 <= y2) mark(x1, y1, x2, y2);
    drawn_done();
}

void Rectangle(int x1, int y1, int x2, int y2) {
    graph_check();
    plot_line(x1, y1, x2, y1, drawcolor);
    plot_line(x2, y1, x2, y2, drawcolor);
    plot_line(x2, y2, x1, y2, drawcolor);
    plot_line(x1, y2, x1, y1, drawcolor);
    drawn_done();
}

void Line(int x1, int y1, int x2, int y2) {
    graph_check();
    plot_line(x1, y1, x2, y2, drawcolor);
    drawn_done();
}

void Circle(int x, int y, int radius) {
    graph_check();
    // Midpoint circle: eight symmetric octants, every outline pixel set once per octant, so
    // drawing the same circle twice sets exactly the same pixels.
    int px = radius, py = 0, err = 1 - radius;
    // Walks one octant from (radius, 0) until it meets the diagonal; err tells whether px must
    // shrink. For radius 2 the points are (2,0), where err goes from -1 to 2, then (2,1), after
    // which px is 1 and py 2 and the loop ends. Radius 0 sets the centre; a negative one sets
    // nothing.
    while (px >= py) {
        const int pts[8][2] = {{px, py},   {py, px},   {-py, px}, {-px, py},
                               {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
        for (const auto& p : pts) plot(x + p[0], y + p[1], drawcolor);
        ++py;
        if (err < 0) {
            err += 2 * py + 1;
        } else {
            --px;
            err += 2 * (py - px) + 1;
        }
    }
    drawn_done();
}

void PutPixel(int x, int y, int color) {
    graph_check();
    plot(x, y, color);
    drawn_done();
}

int GetPixel(int x, int y) {
    graph_check();
    return on_screen(x, y) ? framebuffer[y * screen_width + x] : 0;
}

void OutTextXY(int x, int y, const std::string& s) {
    graph_check();
    text_draw(x, y, s, text, drawcolor);
    if (const backend* b = active_backend()) b->traced_text(x, y, drawcolor, text, s);
    drawn_done();
}

int TextWidth(const std::string& s) {
    graph_check();
    return text_width(s, text);
}

int TextHeight(const std::string& s) {
    graph_check();
    return text_height(s, text);
}

// The bytes GetImage writes for the same corners, in either order: a 10 by 10 area takes 4 + 100 =
// 104.
unsigned ImageSize(int x1, int y1, int x2, int y2) {
    graph_check();
    sort_corners(x1, y1, x2, y2);
    return image_header + static_cast<unsigned>((x2 - x1 + 1) * (y2 - y1 + 1));
}

// The buffer must hold ImageSize bytes for these corners. Points off the screen are stored as 0
// rather than skipped, so that each row keeps its full width and PutImage can find it.
void GetImage(int x1, int y1, int x2, int y2, void* buf) {
    graph_check();
    sort_corners(x1, y1, x2, y2);
    auto* p = static_cast<std::uint8_t*>(buf);
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    put_word(p, static_cast<unsigned>(w));
    put_word(p + 2, static_cast<unsigned>(h));
    p += image_header;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            *p++ = on_screen(x, y) ? framebuffer[y * screen_width + x] : 0;
}

// Takes a buffer filled by GetImage and trusts the size in its header. With xorput, putting the
// same picture twice at one place restores what was there: 5 ^ 3 = 6, then 6 ^ 3 = 5.
void PutImage(int x, int y, const void* buf, int mode) {
    graph_check();
    const auto* p = static_cast<const std::uint8_t*>(buf);
    const int w = static_cast<int>(get_word(p)), h = static_cast<int>(get_word(p + 2));
    p += image_header;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const std::uint8_t v = p[row * w + col];
            const int sx = x + col, sy = y + row;
            if (!on_screen(sx, sy)) continue;
            std::uint8_t& dst = framebuffer[sy * screen_width + sx];
            dst = mode == xorput ? static_cast<std::uint8_t>((dst ^ v) & 0x0F) : v;
        }
    }
    // Only the part on the screen is marked, since changed rectangles must lie within the
    // framebuffer.
    const int x1 = std::max(x, 0), y1 = std::max(y, 0);
    const int x2 = std::min(x + w - 1, maxx), y2 = std::min(y + h - 1, maxy);
    if (x1 <= x2 && y1 <= y2) mark(x1, y1, x2, y2);
    drawn_done();
}

const std::uint8_t* screen_pixels() {
    return framebuffer.data();
}

// Hands over the changes and forgets them, so each is reported once; a caller that drops the
// result loses them.
changedrects screen_take_changed() {
    const changedrects r = changed;
    changed = changedrects{};
    return r;
}
