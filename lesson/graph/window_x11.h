// What only the X server can tell of the window, where the window is on X: its real size (the
// display library may believe another after a full-screen request nobody carried out) and
// whether a window manager runs, which alone can make a window full screen on request.
#pragma once

struct SDL_Window;

// The window's size as the X server has it; false when the window is not on X.
bool x_window_size(SDL_Window* window, int& width, int& height);
// True when the window is on X and a window manager that follows the desktop conventions runs.
bool x_window_manager(SDL_Window* window);
