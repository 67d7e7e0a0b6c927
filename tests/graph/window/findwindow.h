// Finding the program's window on an X display, for the tests and benchmarks that watch it.
#pragma once

#include <X11/Xlib.h>

// The first window under w, w itself included, whose title is quendaro; 0 when there is none.
Window find_window(Display* dpy, Window w);
