#include "graph/settings.h"

#include "graph/backend.h"

#include <array>

namespace {

constexpr std::array<double, 5> speeds = {0.25, 0.5, 1, 2, 4};
double speed = 1;
waitstate waiting = waitstate::none;
displaysettings display;

} // namespace

bool SetSpeed(double factor) {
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
    if (state == waiting) return;
    waiting = state;
    if (state == waitstate::step) method_step_began();
    pointer_stop_keeping_presses();
    if (const backend* b = active_backend()) b->wait_changed(state);
}

waitstate GetWaitState() {
    return waiting;
}

void SetDisplay(const displaysettings& settings) {
    display = settings;
}

displaysettings GetDisplay() {
    return display;
}

bool parse_scale(std::string_view text, int& scale) {
    if (text.empty() || text.size() > 2) return false;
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
    constexpr std::array<std::string_view, 5> names = {"0.25", "0.5", "1", "2", "4"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (text != names[i]) continue;
        speed = speeds[i];
        return true;
    }
    return false;
}
