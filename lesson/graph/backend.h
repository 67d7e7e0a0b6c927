// The one small interface behind which a backend shows the framebuffer and supplies input and
// time. Two backends exist: the window (SDL2) and the headless screen. Only the graphics layer
// sees this header.
#pragma once

#include "graph.h"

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
    // Waits ms milliseconds of the backend's clock.
    void (*delay)(int ms);
    // Called when the keyboard buffer is queried; the backend may add keys to it.
    void (*keyboard_poll)();
    // The clock in milliseconds, for the trace.
    std::uint64_t (*now_ms)();
    // Told of every OutTextXY and ClearDevice, for the trace.
    void (*traced_text)(int x, int y, int color, const textsettings& ts, const std::string& s);
    void (*traced_clear)();
    // The program ends at once: the backend completes what it writes, or ends the program with
    // its own message when it cannot.
    void (*finish)();
};

const backend& window_backend();
const backend& headless_backend();

// The backend in force, or nullptr before InitGraph.
const backend* active_backend();

// The keyboard buffer the backends fill: one byte per code, an extended key as 0 then its scan
// code.
void keyboard_push(std::uint8_t code);
bool keyboard_empty();
