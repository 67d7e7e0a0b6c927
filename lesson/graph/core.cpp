// Setting up and closing the screen, the choice of backend, the keyboard buffer, the clock and
// the pointing device: what the program reaches through the backend in force.
#include "graph/backend.h"
#include "graph/graph.h"
#include "graph/replay.h"
#include "graph/screen_internal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace {

const backend* current = nullptr;
bool cursor_visible = false;
bool failed = false;
std::string failure;
std::deque<std::uint8_t> keys;
bool presses_kept = false;

// The page in a browser; elsewhere the window, or the headless screen when asked for.
const backend& chosen_backend() {
#ifdef __EMSCRIPTEN__
    return web_backend();
#else
    const char* video = std::getenv("QUENDARO_VIDEO");
    if (video && std::strcmp(video, "headless") == 0) return headless_backend();
    return window_backend();
#endif
}

// A scale the command line did not choose may come from QUENDARO_SCALE; a value that is not
// one is refused before any screen opens, whichever screen is chosen.
void take_scale_from_environment() {
    displaysettings d = GetDisplay();
    const char* s = std::getenv("QUENDARO_SCALE");
    if (d.scale != 0 || !s) return;
    if (!parse_scale(s, d.scale)) {
        std::fprintf(stderr, "QUENDARO_SCALE must be a whole number from 1 to 16\n");
        std::exit(1);
    }
    SetDisplay(d);
}

} // namespace

const backend* active_backend() {
    return current && replaying() ? &replay_backend() : current;
}

void graph_check() {
    if (!failed) return;
    std::printf("Graphics error: %s\n", failure.c_str());
    end_program(1);
}

void screen_changed() {
    input_drawn();
    if (const backend* b = active_backend()) b->changed();
}

void InitGraph(int& driver, int& mode, const std::string&) {
    take_scale_from_environment();
    screen_reset();
    // Run again to go back a step, the program finds its screen open.
    if (current && replaying()) {
        driver = 9;
        mode = 2;
        return;
    }
    const backend& b = chosen_backend();
    std::string why;
    if (!b.open(why)) {
        failed = true;
        failure = why;
        driver = -2;
        return;
    }
    current = &b;
    failed = false;
    driver = 9;
    mode = 2;
    current->changed();
}

void CloseGraph() {
    graph_check();
    if (current) current->close();
    current = nullptr;
}

void keyboard_push(std::uint8_t code) {
    keys.push_back(code);
    keyboard_pushed(code);
}

void keyboard_clear() {
    keys.clear();
}

bool keyboard_empty() {
    return keys.empty();
}

bool KeyPressed() {
    if (current) input_keyboard(*current);
    return !keys.empty();
}

char ReadKey() {
    // Waiting for a key is waiting for input like any other: the backend takes new input (and a
    // script its next lines) at each turn. Without a screen there is no keyboard to wait for.
    while (!KeyPressed() && current) {
        input_pointer(*current, true);
        if (!replaying()) current->delay(1000);
    }
    if (keys.empty()) return 0;
    const std::uint8_t c = keys.front();
    keys.pop_front();
    input_key_taken();
    return static_cast<char>(c);
}

void Delay(int ms) {
    if (!current || ms <= 0 || replaying()) return;
    current->delay(static_cast<std::uint64_t>(std::llround(ms * 1000.0 / GetSpeed())));
}

bool pointer_reset() {
    // Without a screen the pointer cannot be asked; the program then stops at its next graphics
    // operation with the screen's own error, not with the missing-pointer exit.
    if (!current) return true;
    if (replaying()) {
        cursor_visible = false;
        return true;
    }
    if (!current->pointer_present()) return false;
    cursor_visible = false;
    current->pointer_show(false);
    return true;
}

void pointer_keep_presses() {
    presses_kept = true;
}

bool pointer_presses_kept() {
    return presses_kept;
}

void pointer_stop_keeping_presses() {
    presses_kept = false;
}

pointerstate pointer_read_buttons() {
    pointer_stop_keeping_presses();
    return current ? input_pointer(*current, true) : pointerstate{};
}

pointerstate pointer_read_position() {
    return current ? input_pointer(*current, false) : pointerstate{};
}

void pointer_show(bool visible) {
    cursor_visible = visible;
    if (current && !replaying()) current->pointer_show(visible);
}

void pointer_show_again() {
    if (current) current->pointer_show(cursor_visible);
}
