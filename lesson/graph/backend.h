// The one small interface behind which a backend shows the framebuffer and supplies input and
// time. Three backends exist: the window (SDL2), the headless screen and the browser page. Only
// the graphics layer sees this header.
#pragma once

#include "graph/graph.h"
#include "graph/settings.h"

#include <cstdint>
#include <string>

struct backend {
    // Opens the backend; on failure fills why and returns false.
    bool (*open)(std::string& why);
    void (*close)();
    // The framebuffer changed; the backend shows it when it is due.
    void (*changed)();
    // False when there is no pointing device.
    bool (*pointer_present)();
    // Reads the pointer. take_input is true when the program polls the buttons: the backend then
    // takes new input (events, script lines) and may rest when the program only spins.
    pointerstate (*pointer_read)(bool take_input);
    void (*pointer_show)(bool visible);
    // Waits us microseconds of the backend's clock: a Delay already divided by the speed.
    void (*delay)(std::uint64_t us);
    // Called when the keyboard buffer is queried; the backend may add keys to it.
    void (*keyboard_poll)();
    // The clock in milliseconds, for the trace.
    std::uint64_t (*now_ms)();
    // Told of every OutTextXY and ClearDevice, for the trace.
    void (*traced_text)(int x, int y, int color, const textsettings& ts, const std::string& s);
    void (*traced_clear)();
    // The program now waits for something else (see waitstate).
    void (*wait_changed)(waitstate state);
    // The program ends at once: the backend completes what it writes, or ends the program with
    // its own message when it cannot.
    void (*finish)();
};

// A rectangle of screen pixels, corners inclusive.
struct screenrect {
    int x1, y1, x2, y2;
    bool operator==(const screenrect&) const = default;
};

// The parts of the framebuffer drawn since they were last taken: a few rectangles, apart from
// each other, that hold every pixel drawn. After InitGraph they hold the whole screen.
constexpr int max_changed = 8;
struct changedrects {
    int count = 0;
    screenrect rect[max_changed];
};
// Takes the changed rectangles; the next call gives only what is drawn after this one.
changedrects screen_take_changed();

const backend& window_backend();
const backend& headless_backend();
const backend& web_backend();

// The backend in force, or nullptr before InitGraph.
const backend* active_backend();

// A step wait begins: the panel takes the method's line and counts as they are now and the next
// step number (see method.h). The waiting state tells it, before the backend hears.
void method_step_began();

// Whether a Delay keeps the presses not yet read (see pointer_keep_presses).
bool pointer_presses_kept();
// A change of the waiting state ends the keeping.
void pointer_stop_keeping_presses();

// The keyboard buffer the backends fill: one byte per code, an extended key as 0 then its scan
// code.
void keyboard_push(std::uint8_t code);
bool keyboard_empty();
