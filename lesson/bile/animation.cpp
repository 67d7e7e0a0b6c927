// The two animations of a ball. Both copy the square around a ball off the screen once and carry
// that copy by exclusive-or, so the background is never redrawn: the first put at the old place
// takes the picture away, every later pair of puts moves it on by one step.
#include "bile/bile.h"

#include "graph/graph.h"
#include "mouse/mouse.h"
#include "bile/pauza.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <numbers>
#include <utility>

namespace {

tmouse m;

// From the centre of a ball to the corner of the square the animations copy around it.
constexpr int corner = rbila + 1;
constexpr int side = 2 * corner;

using picture = std::unique_ptr<std::uint8_t[]>;

// A buffer for one ball square, or the end of the program with exit code 1 when the memory
// cannot be had: an animation without its picture cannot go on.
picture takepicture() {
    picture p(new (std::nothrow) std::uint8_t[ImageSize(0, 0, side, side)]);
    if (!p) {
        std::fprintf(stderr, "quendaro: no memory left for the picture of a moving ball\n");
        end_program(1);
    }
    return p;
}

// The square of the ball whose corner is (cx, cy), copied into a new buffer.
picture copysquare(int cx, int cy) {
    picture p = takepicture();
    GetImage(cx, cy, cx + side, cy + side, p.get());
    return p;
}

// The nearest integer, a half going to the even one (the default rounding mode).
int nearest(double v) {
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

void bila::move(int newx, int newy) {
    const std::int16_t nx = static_cast<std::int16_t>(newx);
    const std::int16_t ny = static_cast<std::int16_t>(newy);
    const int x0 = x - corner, y0 = y - corner;
    const int dx = nx - corner - x0, dy = ny - corner - y0;
    const int h = std::max(std::abs(dx), std::abs(dy)) / 2;
    // Closer than two pixels on both axes there is no step to take.
    if (h > 0) {
        const picture p = copysquare(x0, y0);
        const double sx = static_cast<double>(dx) / h, sy = static_cast<double>(dy) / h;
        for (int i = 0; i < h; ++i) {
            Delay(pauza);
            m.hide();
            PutImage(x0 + nearest(i * sx), y0 + nearest(i * sy), p.get(), xorput);
            PutImage(x0 + nearest((i + 1) * sx), y0 + nearest((i + 1) * sy), p.get(), xorput);
            m.show();
        }
    }
    x = nx;
    y = ny;
}

void bila::swap(bila& other, double height) {
    const int xa = x - corner, ya = y - corner;
    const int xb = other.x - corner, yb = other.y - corner;
    const double r = std::abs(xa - xb) / 2.0;
    int n = nearest(2 * r);
    if (r < 2 * height) n = nearest(2 * height);
    // With no step to take (one place, no arc) only the fields change hands.
    if (n > 0) {
        picture a = copysquare(xa, ya);
        picture b = copysquare(xb, yb);
        // From here a is the left ball's picture and b the right one's, whichever is the
        // receiver, so both calls give the same frames.
        if (xa > xb) std::swap(a, b);
        const double cx = (xa + xb) / 2.0, cy = ya;
        const double d = std::numbers::pi / n;
        for (int i = 0; i < n; ++i) {
            const double t = i * d, t1 = (i + 1) * d;
            Delay(pauza);
            m.hide();
            PutImage(nearest(cx + r * std::cos(t)), nearest(cy - height * std::sin(t)), b.get(),
                     xorput);
            PutImage(nearest(cx - r * std::cos(t)), nearest(cy + height * std::sin(t)), a.get(),
                     xorput);
            PutImage(nearest(cx + r * std::cos(t1)), nearest(cy - height * std::sin(t1)), b.get(),
                     xorput);
            PutImage(nearest(cx - r * std::cos(t1)), nearest(cy + height * std::sin(t1)), a.get(),
                     xorput);
            m.show();
        }
    }
    std::swap(x, other.x);
    std::swap(y, other.y);
}
