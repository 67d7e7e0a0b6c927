/*
 * Holds the speed, wait state, playing and display settings shared by the lessons and the graphics
 * layer. The wait state follows the program during a replay too, because the replay finds its
 * waits by it; the other setters then change nothing, apart from the last-wait mark.
 */
#include "graph/settings.h"

#include "graph/backend.h"
#include "graph/replay.h"

#include <array>

namespace {

constexpr std::array<double, 5> speeds = {0.25, 0.5, 1, 2, 4};
double speed = 1;
waitstate waiting = waitstate::none;
bool last_wait = false;
bool playing = false;
displaysettings display;

} // namespace

// A body run again to go back a step sets again what the command line chose; the settings keep
// what the live program has.
bool SetSpeed(double factor) {
    if (replaying()) return true;
    for (double s : speeds) {
        if (s != factor) continue;
        speed = factor;
        return true;
    }
    return false;
}

double GetSpeed() {
    return speed;
}

void SetWaitState(waitstate state) {
    // Setting the same state again must not reach input_wait_changed, which would drop a wait
    // about to begin.
    if (state == waiting) return;
    waiting = state;
    // Left set, the mark would turn playing off at the next wait that begins.
    if (state == waitstate::none) last_wait = false;
    pointer_stop_keeping_presses();
    input_wait_changed();
    if (const backend* b = active_backend()) b->wait_changed(state);
}

waitstate GetWaitState() {
    return waiting;
}

void SetLastWait() {
    last_wait = true;
}

bool GetLastWait() {
    return last_wait;
}

void settings_restart() {
    waiting = waitstate::none;
    last_wait = false;
}

void SetAuto(bool on) {
    if (!replaying()) playing = on;
}

bool GetAuto() {
    return playing;
}

void SetDisplay(const displaysettings& settings) {
    if (replaying()) return;
    display = settings;
}

displaysettings GetDisplay() {
    return display;
}

bool parse_scale(std::string_view text, int& scale) {
    // At most two characters, so v cannot overflow; "08" is refused for its leading zero.
    if (text.empty() || text.size() > 2 || text[0] == '0') return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > 16) return false;
    scale = v;
    return true;
}

bool parse_speed(std::string_view text, double& speed) {
    // In the order of speeds, as the index found here picks the value there.
    constexpr std::array<std::string_view, 5> names = {"0.25", "0.5", "1", "2", "4"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (text != names[i]) continue;
        speed = speeds[i];
        return true;
    }
    return false;
}
