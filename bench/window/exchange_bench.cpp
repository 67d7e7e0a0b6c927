// Measures a lesson's exchange of two neighbouring balls in the real window: the processor time
// of this whole process (every thread, the display library's included) and the intervals at which
// the X server saw the window drawn.
// Usage: exchange_bench LABEL [full]   (the scale comes from QUENDARO_SCALE, as for quendaro)
#include "bile/bile.h"
#include "frame_watch.h"
#include "graph/graph.h"
#include "mouse/mouse.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int exchanges = 6;

std::uint64_t clock_ns(clockid_t id) {
    timespec ts;
    clock_gettime(id, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(ts.tv_nsec);
}

// Reports closer together than this belong to one frame (its rectangles arrive one by one).
constexpr std::uint64_t same_frame_ns = 4'000'000;

std::vector<double> frame_intervals_ms(const std::vector<framereport>& reports, std::uint64_t t0,
                                       std::uint64_t t1) {
    std::vector<std::uint64_t> frames;
    for (const framereport& r : reports) {
        const std::uint64_t t = r.t;
        if (t < t0 || t > t1) continue;
        if (frames.empty() || t - frames.back() > same_frame_ns) frames.push_back(t);
    }
    std::vector<double> gaps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        gaps.push_back((frames[i] - frames[i - 1]) / 1e6);
    return gaps;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv) {
    const char* label = argc > 1 ? argv[1] : "window";
    if (argc > 2 && std::strcmp(argv[2], "full") == 0) {
        displaysettings d = GetDisplay();
        d.fullscreen = true;
        SetDisplay(d);
    }
    framewatch fw = start_frame_watch();
    int gd = 0, gm = 0;
    InitGraph(gd, gm, "");
    tmouse m;
    m.init();
    m.show();
    sbile row;
    row[1].setnr(7);
    row[1].setxy(20, 200);
    row[2].setnr(3);
    row[2].setxy(56, 200);
    row[1].draw();
    row[2].draw();
    if (!frame_watch_ready(fw)) {
        std::fprintf(stderr, "exchange_bench: the window was not found on the display\n");
        return 1;
    }
    // The window settles (mapped, sized, first frames shown) before the clock starts.
    Delay(1500);
    setpauza(6);
    const std::uint64_t t0 = clock_ns(CLOCK_MONOTONIC), c0 = clock_ns(CLOCK_PROCESS_CPUTIME_ID);
    for (int k = 0; k < exchanges; ++k) row[1].swap(row[2], 100);
    const std::uint64_t t1 = clock_ns(CLOCK_MONOTONIC), c1 = clock_ns(CLOCK_PROCESS_CPUTIME_ID);
    Delay(200);
    const std::vector<framereport> reports = stop_frame_watch(fw);
    const std::vector<double> gaps = frame_intervals_ms(reports, t0, t1);
    const int width = reports.empty() ? 0 : reports.back().width;
    const int height = reports.empty() ? 0 : reports.back().height;
    std::printf("%-24s window %4dx%-4d  processor %5.1f%% of a core  frames every %5.1f ms "
                "(median; 90%% within %5.1f ms, %zu frames)\n",
                label, width, height, 100.0 * (c1 - c0) / (t1 - t0), percentile(gaps, 0.5),
                percentile(gaps, 0.9), gaps.size() + 1);
    CloseGraph();
    return 0;
}
