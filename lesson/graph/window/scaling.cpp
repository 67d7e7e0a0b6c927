#include "graph/window/scaling.h"

#include "graph/graph.h"
#include "graph/palette.h"

#include <algorithm>
#include <cstring>

namespace {

// The screen is 4 x 160 by 3 x 160 pixels: a picture of 4t x 3t keeps its shape exactly.
constexpr int shape_unit = screen_width / 4;

int clamp(int v, int hi) {
    return v < 0 ? 0 : (v > hi ? hi : v);
}

// Picture pixel d (of n) covers the screen's [d m / n, (d + 1) m / n); screen pixel s (of m)
// gives it the share of that stretch it covers. Scaling up by a whole number k with nearest
// pixels keeps the screen's pixel edges, so averaging that larger picture over d's stretch gives
// exactly these shares.
axis make_axis(int n, int m) {
    axis a;
    a.first.resize(n);
    a.taps.resize(n + 1);
    for (int d = 0; d < n; ++d) {
        const long lo = static_cast<long>(d) * m, hi = lo + m;
        const int s0 = static_cast<int>(lo / n), s1 = static_cast<int>((hi - 1) / n);
        a.first[d] = s0;
        a.taps[d] = static_cast<int>(a.share.size());
        int sum = 0, largest = 0, largest_share = -1;
        for (int s = s0; s <= s1; ++s) {
            const long cover = std::min(hi, (s + 1L) * n) - std::max(lo, static_cast<long>(s) * n);
            const int share = static_cast<int>((cover * 256 + m / 2) / m);
            if (share > largest_share) {
                largest_share = share;
                largest = s - s0;
            }
            a.share.push_back(static_cast<std::uint16_t>(share));
            sum += share;
        }
        // The shares of a pixel add up to exactly one, so that a single colour stays itself.
        a.share[a.taps[d] + largest] =
            static_cast<std::uint16_t>(a.share[a.taps[d] + largest] + 256 - sum);
    }
    a.taps[n] = static_cast<int>(a.share.size());
    a.from.resize(m);
    a.to.resize(m);
    for (int s = 0; s < m; ++s) {
        a.from[s] = static_cast<int>(static_cast<long>(s) * n / m);
        a.to[s] = static_cast<int>(((s + 1L) * n - 1) / m);
    }
    return a;
}

std::uint32_t pack(const pixelformat& f, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return f.fixed | (r << f.rshift) | (g << f.gshift) | (b << f.bshift);
}

screenrect scale_whole(const scaler& s, const std::uint8_t* screen, const screenrect& r,
                       const surface& out) {
    const int k = s.p.whole;
    const int left = s.p.x + r.x1 * k, width = (r.x2 - r.x1 + 1) * k;
    for (int y = r.y1; y <= r.y2; ++y) {
        std::uint32_t* row = out.pixels + static_cast<long>(s.p.y + y * k) * out.pitch + left;
        std::uint32_t* px = row;
        const std::uint8_t* src = screen + y * screen_width;
        for (int x = r.x1; x <= r.x2; ++x) {
            const std::uint32_t c = s.colors[src[x] & 0x0F];
            for (int i = 0; i < k; ++i) *px++ = c;
        }
        for (int i = 1; i < k; ++i)
            std::memcpy(row + static_cast<long>(i) * out.pitch, row, width * sizeof *row);
    }
    return {left, s.p.y + r.y1 * k, left + width - 1, s.p.y + (r.y2 + 1) * k - 1};
}

// One picture pixel from the screen pixels under it: their colour when they are all one, which
// is nearly always, their blend by shares at an edge.
std::uint32_t averaged(const scaler& s, const std::uint8_t* screen, int dx, int dy) {
    const axis &cx = s.columns, &cy = s.rows;
    const int x0 = cx.first[dx], nx = cx.taps[dx + 1] - cx.taps[dx];
    const int y0 = cy.first[dy], ny = cy.taps[dy + 1] - cy.taps[dy];
    const std::uint8_t* top = screen + y0 * screen_width + x0;
    const std::uint8_t c0 = top[0] & 0x0F;
    bool one = true;
    for (int j = 0; j < ny && one; ++j)
        for (int i = 0; i < nx; ++i)
            if ((top[j * screen_width + i] & 0x0F) != c0) {
                one = false;
                break;
            }
    if (one) return s.colors[c0];
    std::uint32_t sum[3] = {0, 0, 0};
    for (int j = 0; j < ny; ++j) {
        const std::uint32_t wy = cy.share[cy.taps[dy] + j];
        for (int i = 0; i < nx; ++i) {
            const std::uint32_t w = wy * cx.share[cx.taps[dx] + i];
            const std::uint32_t rgb = palette[top[j * screen_width + i] & 0x0F];
            sum[0] += w * (rgb >> 16);
            sum[1] += w * ((rgb >> 8) & 0xFF);
            sum[2] += w * (rgb & 0xFF);
        }
    }
    return pack(s.format, (sum[0] + 32768) >> 16, (sum[1] + 32768) >> 16, (sum[2] + 32768) >> 16);
}

screenrect scale_averaged(const scaler& s, const std::uint8_t* screen, const screenrect& r,
                          const surface& out) {
    const int dx1 = s.columns.from[r.x1], dx2 = s.columns.to[r.x2];
    const int dy1 = s.rows.from[r.y1], dy2 = s.rows.to[r.y2];
    for (int dy = dy1; dy <= dy2; ++dy) {
        std::uint32_t* row = out.pixels + static_cast<long>(s.p.y + dy) * out.pitch + s.p.x;
        for (int dx = dx1; dx <= dx2; ++dx) row[dx] = averaged(s, screen, dx, dy);
    }
    return {s.p.x + dx1, s.p.y + dy1, s.p.x + dx2, s.p.y + dy2};
}

} // namespace

picture fit_picture(int room_width, int room_height) {
    const int t = std::max(1, std::min(room_width / 4, room_height / 3));
    picture p;
    p.width = 4 * t;
    p.height = 3 * t;
    p.x = std::max(0, (room_width - p.width) / 2);
    p.y = std::max(0, (room_height - p.height) / 2);
    p.whole = t % shape_unit == 0 ? t / shape_unit : 0;
    return p;
}

void room_to_screen(const picture& p, int rx, int ry, int& sx, int& sy) {
    // The screen pixel whose share of the picture holds the centre of the room's pixel.
    auto along = [](int d, int n, int m) {
        return d < 0 ? 0 : clamp(static_cast<int>((2L * d + 1) * m / (2L * n)), m - 1);
    };
    sx = along(rx - p.x, p.width, screen_width);
    sy = along(ry - p.y, p.height, screen_height);
}

scaler make_scaler(const picture& p, const pixelformat& format) {
    scaler s;
    s.p = p;
    s.format = format;
    for (int i = 0; i < 16; ++i)
        s.colors[i] = pack(format, palette[i] >> 16, (palette[i] >> 8) & 0xFF, palette[i] & 0xFF);
    if (!p.whole) {
        s.columns = make_axis(p.width, screen_width);
        s.rows = make_axis(p.height, screen_height);
    }
    return s;
}

screenrect scale_rect(const scaler& s, const std::uint8_t* screen, const screenrect& r,
                      const surface& out) {
    return s.p.whole ? scale_whole(s, screen, r, out) : scale_averaged(s, screen, r, out);
}
