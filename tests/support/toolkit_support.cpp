/*
 * Runs the headless screen inside the test process and reads results back two ways: texts from the
 * trace file, pixels from the live screen. Calls to pointer_show pass through a wrapper that
 * checks hides and shows alternate before the real routine runs. start_traced must come first,
 * since it sets the path the text readers open and clears the pointer flags.
 */
#include "toolkit_support.h"

#include "bile/bile.h"
#include "graph/graph.h"
#include "support.h"

#include <cstdlib>
#include <fstream>

namespace {

std::string trace_path;
bool hidden = false;
bool broken = false;

} // namespace

void (*pointer_watch)(bool visible) = nullptr;

extern "C" {
void __real__Z12pointer_showb(bool visible);

// The linker's --wrap naming needs the mangled name spelled out, hence extern "C". On a second
// hide in a row, hidden is true and visible false, so they differ and broken stays set until the
// next start_traced.
void __wrap__Z12pointer_showb(bool visible) {
    // A hide needs the pointer shown, a show needs it hidden.
    if (hidden != visible) broken = true;
    hidden = !visible;
    if (pointer_watch) pointer_watch(visible);
    __real__Z12pointer_showb(visible);
}
}

bool pointer_kept() {
    return !broken && !hidden;
}

void start_traced(const std::string& script) {
    const std::string dir = scratch_dir();
    std::ofstream(dir + "/script") << script;
    trace_path = dir + "/trace";
    setenv("QUENDARO_VIDEO", "headless", 1);
    setenv("QUENDARO_INPUT", (dir + "/script").c_str(), 1);
    setenv("QUENDARO_TRACE", trace_path.c_str(), 1);
    // Cleared before InitGraph, so a pointer call made during it already counts.
    hidden = false;
    broken = false;
    int gd = 0, gm = 0;
    InitGraph(gd, gm, "");
}

std::vector<drawn> drawn_texts() {
    std::ifstream in(trace_path);
    std::vector<drawn> texts;
    for (std::string l; std::getline(in, l);) {
        drawn d;
        if (parse_drawn(l, d)) texts.push_back(d);
    }
    return texts;
}

std::vector<drawn> drawn_at(int x, int y) {
    std::vector<drawn> at;
    for (const drawn& d : drawn_texts())
        if (d.x == x && d.y == y) at.push_back(d);
    return at;
}

std::string click(int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return s;
}

std::vector<std::uint8_t> screen_copy() {
    // The two pointers form a range, so the result is a copy that later drawing leaves unchanged.
    return {screen_pixels(), screen_pixels() + screen_width * screen_height};
}

std::vector<std::uint8_t> screen_of(const std::vector<shown>& balls) {
    SetFillStyle(solidfill, 0);
    Bar(0, 0, maxx, maxy);
    for (const shown& s : balls) {
        bila b;
        b.setxy(s.x, s.y);
        b.setnr(s.nr);
        b.drawcolor(s.color);
    }
    return screen_copy();
}

// Corners 10,5 and 12,6 give 3 * 2 = 6 entries; reversed corners give none.
std::vector<std::uint8_t> region(int x1, int y1, int x2, int y2) {
    std::vector<std::uint8_t> px;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) px.push_back(static_cast<std::uint8_t>(GetPixel(x, y)));
    return px;
}

bila ball(int x, int y, int nr) {
    bila b;
    b.setxy(x, y);
    b.setnr(nr);
    return b;
}
