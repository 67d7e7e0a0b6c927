// What only the X server can tell of the window, where the window is on X: its real size (the
// display library may believe another after a full-screen request nobody carried out) and
// whether a window manager runs, which alone can make a window full screen on request.
#pragma once

struct SDL_Window;

// The window's size as the X server has it; false when the window is not on X.
bool x_window_size(SDL_Window* window, int& width, int& height);
// True when the window is on X and a window manager that follows the desktop conventions runs.
bool x_window_manager(SDL_Window* window);
// The frame a window manager puts around the window, in pixels on each side, as the manager
// reports it; for a window not yet shown the manager is asked for it, and answers at once or
// not at all. False when the window is not on X or no frame is reported.
struct frameextents {
    int left = 0, right = 0, top = 0, bottom = 0;
};
bool x_frame_extents(SDL_Window* window, frameextents& frame);
// Waits until the X server sends the window's display something, at most timeout_ms; false at
// once when the window is not on X. The display library's own wait would send the window a
// wake-up over a second connection, which the server may carry out after the window has gone
// at the program's end, and the error then ends the program with 1.
bool x_wait_for_input(SDL_Window* window, int timeout_ms);
