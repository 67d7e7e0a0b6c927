#include "graph/window/window_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <poll.h>
#include <time.h>
#include <vector>

namespace {

bool x_of(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// The first n 32-bit items of a window's property of the type; empty when it has fewer.
std::vector<long> property(Display* dpy, Window w, Atom name, Atom of_type, long n) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(dpy, w, name, 0, n, False, of_type, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == of_type && format == 32 && count == static_cast<unsigned long>(n))
        items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + n);
    if (data) XFree(data);
    return items;
}

// The window a property names, or 0.
Window window_property(Display* dpy, Window w, Atom name) {
    const std::vector<long> v = property(dpy, w, name, XA_WINDOW, 1);
    return v.empty() ? 0 : static_cast<Window>(v[0]);
}

// A manager that has gone may leave its window's name behind: asking after that window must not
// end the program.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

bool x_window_size(SDL_Window* window, int& width, int& height) {
    SDL_SysWMinfo info;
    if (!x_of(window, info)) return false;
    Window root;
    int x, y;
    unsigned w, h, border, depth;
    if (!XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border,
                      &depth))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool x_window_manager(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x_of(window, info)) return false;
    Display* dpy = info.info.x11.display;
    // A running manager names a window of its own on the root, and that window names itself.
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    XSync(dpy, False);
    const auto previous = XSetErrorHandler(ignore_error);
    const Window own = window_property(dpy, DefaultRootWindow(dpy), check);
    const bool running = own && window_property(dpy, own, check) == own;
    XSync(dpy, False);
    XSetErrorHandler(previous);
    return running;
}

namespace {

// The four numbers of the window's _NET_FRAME_EXTENTS, when it has them.
bool read_frame_extents(Display* dpy, Window w, Atom name, frameextents& frame) {
    const std::vector<long> v = property(dpy, w, name, XA_CARDINAL, 4);
    if (v.empty()) return false;
    frame = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
             static_cast<int>(v[3])};
    return true;
}

} // namespace

bool x_frame_extents(SDL_Window* window, frameextents& frame) {
    SDL_SysWMinfo info;
    if (!x_of(window, info) || !x_window_manager(window)) return false;
    Display* dpy = info.info.x11.display;
    const Window w = info.info.x11.window;
    const Atom extents = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
    if (read_frame_extents(dpy, w, extents, frame)) return true;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = w;
    request.xclient.message_type = XInternAtom(dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(dpy, DefaultRootWindow(dpy), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(dpy);
    // A manager that knows the request answers within a round trip or two, a busy one later.
    for (int tries = 0; tries < 50; ++tries) {
        XSync(dpy, False);
        if (read_frame_extents(dpy, w, extents, frame)) return true;
        const timespec pause{0, 10'000'000};
        nanosleep(&pause, nullptr);
    }
    return false;
}

bool x_wait_for_input(SDL_Window* window, int timeout_ms) {
    SDL_SysWMinfo info;
    if (!x_of(window, info)) return false;
    Display* dpy = info.info.x11.display;
    XFlush(dpy);
    if (XEventsQueued(dpy, QueuedAlready) == 0) {
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, timeout_ms);
    }
    return true;
}
