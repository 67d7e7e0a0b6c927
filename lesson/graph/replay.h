// Going back a step. The program is deterministic given its input, so its past is its input:
// every input call that reaches a backend passes through here, and what it returned is recorded
// as changes counted by call. Going back ends the program's body by an exception, runs it again
// from its start with the recorded input and no backend to show or wait, up to the call at
// which the wanted wait began, and goes on live from there. Inside the graphics layer only.
#pragma once

#include "graph/backend.h"

#include <cstdint>

// The calls of the program that take input, through the record: the live backend's answers
// are recorded, and while replaying the record answers instead.
pointerstate input_pointer(const backend& live, bool take_input);
void input_keyboard(const backend& live);
// A key the program took out of the keyboard buffer.
void input_key_taken();
// The program drew, or changed what it waits for: a wait that was about to begin has not.
void input_drawn();
void input_wait_changed();

// True while the program runs again to reach an earlier wait: nothing is shown, traced or
// waited for, and the settings keep what the live program has.
bool replaying();
// What stands for the backend while replaying: it shows, traces and waits for nothing.
const backend& replay_backend();

// A backend put a key into the keyboard buffer (core.cpp tells).
void keyboard_pushed(std::uint8_t code);
// Shows or hides the pointer as the program last asked (core.cpp).
void pointer_show_again();
// The settings as a start of the body finds them: waiting for nothing, no wait marked last
// (settings.cpp).
void settings_restart();
