/*
 * Passes each pointer request on to the graphics layer; getx and gety read separately, so a pair
 * can straddle a movement.
 */
#include "mouse/mouse.h"

#include "graph/graph.h"

void tmouse::init() {
    if (!pointer_reset()) end_program(2);
}

int tmouse::getx() {
    return pointer_read_position().x;
}

int tmouse::gety() {
    return pointer_read_position().y;
}

bool tmouse::leftbutton() {
    return (pointer_read_buttons().buttons & 1) == 1;
}

void tmouse::hide() {
    pointer_show(false);
}

void tmouse::show() {
    pointer_show(true);
}
