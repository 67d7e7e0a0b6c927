/*
 * A forked child opens its own X connection, waits for the window and writes reports to a pipe:
 * one with t = 0 once the window is found, then one for each damage event. The parent calls
 * start_frame_watch, takes that first report with frame_watch_ready, and ends with
 * stop_frame_watch, which drains the rest. Without the middle call the t = 0 report would count
 * among the drawings.
 */
#include "frame_watch.h"

#include "findwindow.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::uint64_t now_ns() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(ts.tv_nsec);
}

// Xlib's default handler ends the process on a protocol error, such as a window that vanishes
// between lookup and query.
int ignore_x_errors(Display*, XErrorEvent*) {
    return 0;
}

bool put(int fd, const void* p, std::size_t n) {
    return write(fd, p, n) == static_cast<ssize_t>(n);
}

[[noreturn]] void watch(int fd) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) _exit(1);
    XSetErrorHandler(ignore_x_errors);
    int event_base, error_base;
    if (!XDamageQueryExtension(dpy, &event_base, &error_base)) _exit(1);
    Window w = 0;
    XWindowAttributes a{};
    for (int i = 0; i < 500; ++i) {
        w = find_window(dpy, DefaultRootWindow(dpy));
        if (w && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable) break;
        w = 0;
        usleep(20'000);
    }
    if (!w) _exit(1);
    // At the raw level the server reports each damaged rectangle without waiting for the damage to
    // be subtracted.
    XDamageCreate(dpy, w, XDamageReportRawRectangles);
    XSelectInput(dpy, w, StructureNotifyMask);
    // The server has handled both requests before the ready report goes out, so later drawing is
    // not missed.
    XSync(dpy, False);
    framereport r{0, a.width, a.height};
    if (!put(fd, &r, sizeof r)) _exit(1);
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == ConfigureNotify) {
            r.width = e.xconfigure.width;
            r.height = e.xconfigure.height;
        }
        if (e.type != event_base + XDamageNotify) continue;
        r.t = now_ns();
        if (!put(fd, &r, sizeof r)) _exit(0);
    }
}

} // namespace

framewatch start_frame_watch() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    // Room for every report of a run, so that the watcher never waits on a full pipe.
    fcntl(fds[0], F_SETPIPE_SZ, 1 << 20);
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        watch(fds[1]);
    }
    // With this copy left open, a read would never see end of file after the child exits.
    close(fds[1]);
    return {pid, fds[0]};
}

bool frame_watch_ready(const framewatch& fw) {
    framereport r;
    return fw.fd >= 0 && read(fw.fd, &r, sizeof r) == sizeof r;
}

std::vector<framereport> stop_frame_watch(framewatch& fw) {
    std::vector<framereport> times;
    if (fw.pid <= 0) return times;
    kill(fw.pid, SIGTERM);
    waitpid(fw.pid, nullptr, 0);
    framereport r;
    while (read(fw.fd, &r, sizeof r) == sizeof r) times.push_back(r);
    close(fw.fd);
    fw = framewatch{};
    return times;
}
