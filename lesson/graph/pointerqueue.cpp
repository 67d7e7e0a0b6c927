/*
 * Queues pointer states between a backend's events and the program's polls, a run of moves taking
 * one entry.
 */
#include "graph/pointerqueue.h"

void pointer_add(pointerqueue& q, const pointerstate& p, bool motion) {
    if (q.pending.empty() && motion) {
        q.current = p;
        return;
    }
    // After a press, moves to x 5, 6 and 7 leave one entry, x 7; the press itself is kept, as
    // adding it cleared motion_last.
    if (motion && q.motion_last) {
        q.pending.back() = p;
        return;
    }
    q.pending.push_back(p);
    q.motion_last = motion;
}

bool pointer_take(pointerqueue& q) {
    if (q.pending.empty()) return false;
    q.current = q.pending.front();
    q.pending.pop_front();
    if (q.pending.empty()) q.motion_last = false;
    return true;
}

int pointer_last_buttons(const pointerqueue& q) {
    return q.pending.empty() ? q.current.buttons : q.pending.back().buttons;
}

void pointer_drop(pointerqueue& q) {
    if (q.pending.empty()) return;
    q.current = q.pending.back();
    q.pending.clear();
    q.motion_last = false;
}
