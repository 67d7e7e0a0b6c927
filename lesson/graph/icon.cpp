#include "graph/icon.h"

#include "graph/graph.h"
#include "graph/palette.h"
#include "graph/text.h"

#include <algorithm>
#include <string>

namespace {

// The balls stand in a square of this many screen pixels: two above, one below between them.
constexpr int side = 68;

struct ball {
    int x, y, color;
    const char* nr;
};
constexpr ball balls[] = {{17, 17, 12, "3"}, {51, 17, 10, "1"}, {34, 50, 15, "2"}};

// The square as the screen shows it, one palette index per pixel.
std::vector<std::uint8_t> draw_balls() {
    std::vector<std::uint8_t> saved(ImageSize(0, 0, side - 1, side - 1));
    GetImage(0, 0, side - 1, side - 1, saved.data());
    const int color = GetColor();
    const fillsettings fill = GetFillSettings();
    SetFillStyle(solidfill, 0);
    Bar(0, 0, side - 1, side - 1);
    textsettings ts;
    ts.horiz = ts.vert = 1;
    for (const ball& b : balls) {
        SetColor(b.color);
        Circle(b.x, b.y, 15);
        text_draw(b.x + 1, b.y + 1, b.nr, ts, b.color);
    }
    std::vector<std::uint8_t> square(side * side);
    const std::uint8_t* pixels = screen_pixels();
    for (int y = 0; y < side; ++y)
        std::copy_n(pixels + y * screen_width, side, square.begin() + y * side);
    PutImage(0, 0, saved.data(), copyput);
    SetFillStyle(fill.pattern, fill.color);
    SetColor(color);
    return square;
}

// The share of source pixel s (of n) that falls into destination pixel d (of m), in units of
// 1/m of a source pixel: the box filter of an area-averaging reduction.
int overlap(int s, int d, int n, int m) {
    const int lo = std::max(s * m, d * n), hi = std::min((s + 1) * m, (d + 1) * n);
    return std::max(0, hi - lo);
}

} // namespace

iconimage icon_image(int size) {
    const std::vector<std::uint8_t> square = draw_balls();
    const int k = (size + side - 1) / side; // the whole-number scale that reaches the size
    const int n = side * k;
    iconimage icon{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size)};
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            double sum[3] = {0, 0, 0}, weight = 0;
            for (int sy = dy * n / size; sy < std::min(n, (dy + 1) * n / size + 1); ++sy) {
                const int wy = overlap(sy, dy, n, size);
                for (int sx = dx * n / size; sx < std::min(n, (dx + 1) * n / size + 1); ++sx) {
                    const double w = double(wy) * overlap(sx, dx, n, size);
                    if (w == 0) continue;
                    const std::uint32_t rgb = palette[square[(sy / k) * side + sx / k]];
                    for (int c = 0; c < 3; ++c) sum[c] += w * ((rgb >> (16 - 8 * c)) & 0xFF);
                    weight += w;
                }
            }
            std::uint32_t px = 0xFF000000u;
            for (int c = 0; c < 3; ++c)
                px |= static_cast<std::uint32_t>(sum[c] / weight + 0.5) << (16 - 8 * c);
            icon.argb[static_cast<std::size_t>(dy) * size + dx] = px;
        }
    }
    return icon;
}
