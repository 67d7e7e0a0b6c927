// A private X server (Xvfb) for tests of the real window, the program started on it, and its
// window's pixels read back.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <sys/types.h>

struct xsession {
    pid_t server = -1;
    std::string display; // ":N"
    Display* dpy = nullptr;
    pid_t program = -1;
    Window window = 0;
};

// Starts Xvfb on a free display number; false when it could not be started.
bool start_server(xsession& s);
void stop_server(xsession& s);
// Starts quendaro on the server at scale 1 and waits for its window; false when none appears.
bool start_program(xsession& s);
// The window's pixel at (x, y) as 0xRRGGBB.
std::uint32_t window_pixel(xsession& s, int x, int y);
// Waits until the pixel has the colour; false after the timeout.
bool wait_for_pixel(xsession& s, int x, int y, std::uint32_t rgb, int timeout_ms);
// Runs xdotool with the arguments on the server; its exit status.
int xdotool(const xsession& s, const std::string& args);
// Waits for the program to end; its exit code, or -1 when it is still running after the timeout.
int wait_program(xsession& s, int timeout_ms);
// Asks the window to close, as the window manager's close button does.
void close_window(xsession& s);
// Writes the window as a PNG (for looking at it); false on failure.
bool save_window_png(xsession& s, const std::string& path);
