// What the lesson program's own routines share: its pointer object.
#pragma once

#include "mouse/mouse.h"

// The main program's pointer; the ball and button units have their own, all acting on the one
// pointer.
extern tmouse m;

// The program from its command line to its end: the menu and the lessons it opens. Returns the
// exit code.
int program(int argc, char** argv);
