// Times going back in the real window: starts a command (xdotool pressing the right button,
// which takes a few milliseconds itself) and waits for the window's title to begin with the
// prefix, on the monotonic clock. Prints the milliseconds between the two.
// Usage: title_watch WINDOW_ID TITLE_PREFIX COMMAND...   (DISPLAY names the X server)
#include <X11/Xlib.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

double now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

std::string title_of(Display* dpy, Window w) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(dpy, w, &name) && name) title = name;
    if (name) XFree(name);
    return title;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    const Window w = std::strtoul(argv[1], nullptr, 0);
    const std::string want = argv[2];
    XSelectInput(dpy, w, PropertyChangeMask);
    XSync(dpy, False);
    const double start = now_ms();
    pid_t command;
    if (posix_spawnp(&command, argv[3], nullptr, nullptr, argv + 3, environ) != 0) return 1;
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == PropertyNotify && title_of(dpy, w).rfind(want, 0) == 0) break;
    }
    std::printf("%.2f\n", now_ms() - start);
    waitpid(command, nullptr, 0);
    XCloseDisplay(dpy);
    return 0;
}
