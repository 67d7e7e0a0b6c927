// Times, in the real window, 200 animation steps at a 6 ms pace, each four exclusive-or copies
// of a ball's 33x33 square as a swap draws them, and a lesson's exchange of two neighbouring
// balls, against the 1.2 s that the waits alone take.
#include "bile/bile.h"
#include "graph/graph.h"
#include "mouse/mouse.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int steps = 200;
constexpr int pace_ms = 6;

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The two arcs of an exchange of neighbours 36 pixels apart on the row y = 200.
double run_steps(tmouse& m, const std::vector<unsigned char>& a,
                 const std::vector<unsigned char>& b) {
    const double xa = 40 - 16, xb = 76 - 16, cy = 200 - 16, r = (xb - xa) / 2, cx = (xa + xb) / 2;
    const double d = std::numbers::pi / steps;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        const double t = i * d, t1 = (i + 1) * d;
        Delay(pace_ms);
        m.hide();
        PutImage(std::lround(cx + r * std::cos(t)), std::lround(cy - 100 * std::sin(t)), b.data(),
                 xorput);
        PutImage(std::lround(cx - r * std::cos(t)), std::lround(cy + 100 * std::sin(t)), a.data(),
                 xorput);
        PutImage(std::lround(cx + r * std::cos(t1)), std::lround(cy - 100 * std::sin(t1)), b.data(),
                 xorput);
        PutImage(std::lround(cx - r * std::cos(t1)), std::lround(cy + 100 * std::sin(t1)), a.data(),
                 xorput);
        m.show();
    }
    return seconds_since(t0);
}

} // namespace

int main() {
    int gd = 0, gm = 0;
    InitGraph(gd, gm, "");
    tmouse m;
    m.init();
    m.show();
    SetColor(15);
    Circle(40, 200, 15);
    Circle(76, 200, 15);
    std::vector<unsigned char> a(ImageSize(24, 184, 56, 216)), b(a.size());
    GetImage(24, 184, 56, 216, a.data());
    GetImage(60, 184, 92, 216, b.data());

    const int rounds = 5;
    double best = 1e9, total = 0;
    for (int k = 0; k < rounds; ++k) {
        const double s = run_steps(m, a, b);
        best = std::min(best, s);
        total += s;
        // The next round runs the other way back; both end where they began.
        std::swap(a, b);
    }
    ClearDevice();
    sbile row;
    row[1].setnr(7);
    row[1].setxy(20, 200);
    row[2].setnr(3);
    row[2].setxy(56, 200);
    row[1].draw();
    row[2].draw();
    setpauza(pace_ms);
    double swap_best = 1e9, swap_total = 0;
    for (int k = 0; k < rounds; ++k) {
        const auto t = std::chrono::steady_clock::now();
        row[1].swap(row[2], 100);
        const double s = seconds_since(t);
        swap_best = std::min(swap_best, s);
        swap_total += s;
    }

    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) Delay(pace_ms);
    const double waits = seconds_since(t0);
    std::printf("200 steps at 6 ms, 4 xor copies each: best %.3f s, mean %.3f s over %d rounds\n",
                best, total / rounds, rounds);
    std::printf("exchange of neighbouring balls at pauza 6 (bila::swap): best %.3f s, mean %.3f s "
                "over %d\n",
                swap_best, swap_total / rounds, rounds);
    std::printf("200 waits of 6 ms alone: %.3f s (nominal 1.200 s)\n", waits);
    CloseGraph();
    return 0;
}
