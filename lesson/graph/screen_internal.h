// What the graphics modules share inside the graphics layer: plotting into the framebuffer.
#pragma once

// Sets one pixel to a palette index; pixels off the screen are dropped.
void plot(int x, int y, int color);
// A one-pixel line between two points, both ends included, clipped to the screen.
void plot_line(int x1, int y1, int x2, int y2, int color);

// Ends the program with exit code 1 and the reason on standard output when the screen could not
// be set up; every graphics operation calls it first.
void graph_check();
// The framebuffer changed: the backend in force shows it when due.
void screen_changed();
// Clears the framebuffer and puts the drawing state back to its start values.
void screen_reset();
