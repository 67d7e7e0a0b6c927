#include "graph/icon.h"

#include "graph/graph.h"
#include "graph/palette.h"

#include <algorithm>
#include <utility>

namespace {

// The picture as set, and which of its pixels are see-through.
int side = 0;
std::vector<std::uint8_t> picture;
std::vector<bool> clear;

// The black that reaches the edges, through black pixels side by side, is the background.
std::vector<bool> background(int n, const std::vector<std::uint8_t>& pixels) {
    std::vector<bool> seen(pixels.size(), false);
    std::vector<int> todo;
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= n || y >= n) return;
        const int i = y * n + x;
        if (seen[i] || pixels[i] != 0) return;
        seen[i] = true;
        todo.push_back(i);
    };
    for (int k = 0; k < n; ++k) {
        visit(k, 0);
        visit(k, n - 1);
        visit(0, k);
        visit(n - 1, k);
    }
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        visit(i % n - 1, i / n);
        visit(i % n + 1, i / n);
        visit(i % n, i / n - 1);
        visit(i % n, i / n + 1);
    }
    return seen;
}

// The share of source pixel s (of n) that falls into destination pixel d (of m), in units of
// 1/m of a source pixel: the box filter of an area-averaging reduction.
int overlap(int s, int d, int n, int m) {
    const int lo = std::max(s * m, d * n), hi = std::min((s + 1) * m, (d + 1) * n);
    return std::max(0, hi - lo);
}

// One pixel of the icon: the colours of the opaque source pixels it covers, weighted by how
// much of it they cover, which is its opacity.
std::uint32_t icon_pixel(int dx, int dy, int size) {
    const int k = (size + side - 1) / side; // the whole-number scale that reaches the size
    const int n = side * k;
    double sum[3] = {0, 0, 0}, opaque = 0, weight = 0;
    for (int sy = dy * n / size; sy < std::min(n, (dy + 1) * n / size + 1); ++sy) {
        const int wy = overlap(sy, dy, n, size);
        for (int sx = dx * n / size; sx < std::min(n, (dx + 1) * n / size + 1); ++sx) {
            const double w = double(wy) * overlap(sx, dx, n, size);
            if (w == 0) continue;
            weight += w;
            const int i = (sy / k) * side + sx / k;
            if (clear[i]) continue;
            const std::uint32_t rgb = palette[picture[i]];
            for (int c = 0; c < 3; ++c) sum[c] += w * ((rgb >> (16 - 8 * c)) & 0xFF);
            opaque += w;
        }
    }
    if (opaque == 0) return 0;
    std::uint32_t px = static_cast<std::uint32_t>(opaque / weight * 255 + 0.5) << 24;
    for (int c = 0; c < 3; ++c)
        px |= static_cast<std::uint32_t>(sum[c] / opaque + 0.5) << (16 - 8 * c);
    return px;
}

} // namespace

void SetIcon(int n, std::vector<std::uint8_t> pixels) {
    if (n <= 0 || pixels.size() != static_cast<std::size_t>(n) * n) return;
    side = n;
    picture = std::move(pixels);
    clear = background(n, picture);
}

iconimage icon_image(int size) {
    if (side == 0 || size <= 0) return {};
    iconimage icon{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size)};
    for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx)
            icon.argb[static_cast<std::size_t>(dy) * size + dx] = icon_pixel(dx, dy, size);
    return icon;
}
