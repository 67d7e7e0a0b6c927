// The pointer as a backend hands it to the program: states seen but not yet read, oldest first,
// so that a press and a release that arrive together (a quick click, a tap) are both seen.
#pragma once

#include "graph/graph.h"

#include <deque>

struct pointerqueue {
    pointerstate current; // the state the program reads now
    std::deque<pointerstate> pending;
    bool motion_last = false; // the newest pending state is a move, which the next move replaces
};

// A new state from the pointing device; a move while none is pending is read at once.
void pointer_add(pointerqueue& q, const pointerstate& p, bool motion);
// At a poll of the buttons: the oldest pending state becomes the current one. False when
// none was pending.
bool pointer_take(pointerqueue& q);
// The buttons as the newest state has them, for events that report one button.
int pointer_last_buttons(const pointerqueue& q);
// Drops the states not yet read: the pointer simply takes its latest one.
void pointer_drop(pointerqueue& q);
