// A private X server (Xvfb) for tests of the real window, the program started on it, and its
// window's pixels read back.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct xsession {
    pid_t server = -1;
    std::string display; // ":N"
    Display* dpy = nullptr;
    pid_t manager = -1;
    pid_t program = -1;
    Window window = 0;
    std::string errors; // the file that holds the program's standard error
};

// Starts Xvfb with a screen of the size ("WxH") on a free display number; false when it could
// not be started.
bool start_server(xsession& s, const std::string& screen = "1280x1024");
void stop_server(xsession& s);
// Starts the window manager (a program on PATH, such as openbox) on the server and waits until
// it has taken the screen; false when it did not.
bool start_manager(xsession& s, const char* program);
// Starts quendaro on the server at the scale (nullptr: its own choice), speaking the language
// whatever the environment says, and waits for its window; false when none appears.
bool start_program(xsession& s, const char* scale = "1", const char* language = "ro");
// The window's pixel at (x, y) as 0xRRGGBB.
std::uint32_t window_pixel(xsession& s, int x, int y);
// Waits until the pixel has the colour; false after the timeout.
bool wait_for_pixel(xsession& s, int x, int y, std::uint32_t rgb, int timeout_ms);
// Runs xdotool with the arguments on the server; its exit status.
int xdotool(const xsession& s, const std::string& args);
// What the program has written to its standard error so far.
std::string program_errors(const xsession& s);
// Waits for the program to end; its exit code, or -1 when it is still running after the timeout.
int wait_program(xsession& s, int timeout_ms);
// Asks the window to close, as the window manager's close button does.
void close_window(xsession& s);
// The window's title.
std::string window_title(xsession& s);
// Waits until the window has the title; false after the timeout.
bool wait_for_title(xsession& s, const std::string& title, int timeout_ms);

struct xgeometry {
    int x = 0, y = 0; // on the screen
    int width = 0, height = 0;
    bool operator==(const xgeometry&) const = default;
};
xgeometry window_geometry(xsession& s);
// Waits until the window has the size; false after the timeout.
bool wait_for_size(xsession& s, int width, int height, int timeout_ms);
// The window's pixels from its top-left corner, width x height, row by row as 0xRRGGBB; empty
// when they cannot be read.
std::vector<std::uint32_t> window_pixels(xsession& s, int width, int height);

// The pointer's picture as the X server shows it now: its size and hot spot.
struct xcursor {
    int width = 0, height = 0, xhot = 0, yhot = 0;
};
xcursor pointer_picture(xsession& s);
// The sizes of the icons the window carries for the desktop (_NET_WM_ICON), as width and
// height pairs.
std::vector<std::pair<int, int>> window_icon_sizes(xsession& s);

// The frame the window manager has put around the window (_NET_FRAME_EXTENTS); false when it
// reports none.
struct xframe {
    int left = 0, right = 0, top = 0, bottom = 0;
};
bool frame_extents(xsession& s, xframe& frame);
// The names of the window manager's states of the window (_NET_WM_STATE), such as
// _NET_WM_STATE_MAXIMIZED_VERT.
std::vector<std::string> window_states(xsession& s);
// Asks the window manager to maximise the window both ways, as its maximise button does.
void maximise_window(xsession& s);

// Writes the window as a PNG (for looking at it); false on failure.
bool save_window_png(xsession& s, const std::string& path);
