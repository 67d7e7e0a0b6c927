// The one small interface behind which a backend shows the framebuffer and supplies input and
// time. Three backends exist: the window (SDL2), the headless screen and the browser page. Only
// the graphics layer sees this header.
#pragma once

#include "graph/graph.h"
#include "graph/settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    // A wait began: the program took an input, finished what it set off and polls for the
    // next. step is its number among a lesson's steps, from 1 (0 outside them); back says it
    // was reached by going back.
    void (*wait_began)(int step, bool back);
    // The program waits for input that is not due for us microseconds (a lesson playing on its
    // own): a backend on a virtual clock may let that time pass.
    void (*idle)(std::uint64_t us);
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

// A lesson's step wait begins, the step-th: the panel takes the method's line and counts as they
// are now (see method.h). Told where waits begin, before the backend hears.
void method_step_began(int step);

// Whether a Delay keeps the presses not yet read (see pointer_keep_presses).
bool pointer_presses_kept();
// A change of the waiting state ends the keeping.
void pointer_stop_keeping_presses();

// The keyboard buffer the backends fill: one byte per code, an extended key as 0 then its scan
// code.
void keyboard_push(std::uint8_t code);
bool keyboard_empty();
void keyboard_clear();

// The user asks to go back to the wait before the current one. Taken at the program's next
// poll of the buttons; asked while the program waits for nothing (it draws or animates), it
// is dropped.
void request_back();
// How many input calls reached the backend so far; and one more than how many had when the
// current wait began (a wait reached by going back begins anew), 0 before the first wait. A
// script can so wait for a wait newer than its last input.
std::uint64_t input_calls();
std::uint64_t wait_began_at();
// The bytes the record of the input holds now, its waits included; for measuring it.
std::size_t record_size();

// Going back once the program has ended, in a new run of it (the page): ended_run gives this
// run's record and the last wait it began, empty when none began; a new run given those bytes
// by its backend as it opens goes back to that wait.
std::vector<std::uint8_t> ended_run();
void replay_ended_run(const std::vector<std::uint8_t>& run);
