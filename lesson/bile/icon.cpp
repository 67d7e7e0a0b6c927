#include "bile/icon.h"

#include "bile/bile.h"
#include "graph/graph.h"

#include <vector>

namespace {

// The balls stand in a square of this many screen pixels: two above, one below between them.
constexpr int side = 68;

struct iconball {
    int x, y, nr, color;
};
constexpr iconball balls[] = {{17, 17, 3, 12}, {51, 17, 1, 10}, {34, 50, 2, 15}};

} // namespace

void seticon() {
    SetFillStyle(solidfill, 0);
    Bar(0, 0, side - 1, side - 1);
    for (const iconball& ib : balls) {
        bila b;
        b.setxy(ib.x, ib.y);
        b.setnr(ib.nr);
        b.drawcolor(ib.color);
    }
    std::vector<std::uint8_t> square(side * side);
    const std::uint8_t* pixels = screen_pixels();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) square[y * side + x] = pixels[y * screen_width + x];
    SetIcon(side, square);
}
