/*
 * Runs a private X server, if wanted a window manager, and the program under test as child
 * processes, and works on the program's window through Xlib and xdotool. An xsession carries the
 * state between the calls: start_server fills in the display and the connection, which
 * start_manager and start_program need, and start_program finds the window that the functions
 * reading or changing it use. X and the program answer in their own time, so the wait functions
 * ask again until the value is there or the time is up. stop_server ends what was started, also
 * after a start that failed halfway.
 */
#include "xsession.h"

#include "findwindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <png.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Windows come and go while the tree is searched; asking after one that has just gone is no
// reason to end the test.
int ignore_x_errors(Display*, XErrorEvent*) {
    // Xlib's default handler would print the error and exit the test process. With this one a
    // failed request just comes back as a zero status or a null result.
    return 0;
}

// A child of the test dies with it, so that no server or program outlives a failed test and
// holds its output open.
void die_with_parent() {
    // The setting is not inherited through fork but survives exec, so each child must ask for it
    // itself, between the two.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// Viewable means that the window and all its ancestors are mapped; XGetImage fails on a window
// that is not.
bool window_viewable(Display* dpy, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

} // namespace

// Xvfb picks a free display number itself and writes it to the pipe once it takes connections, so
// reading the number is also the wait for the server.
bool start_server(xsession& s, const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    s.server = fork();
    if (s.server == 0) {
        die_with_parent();
        // Descriptor 3 is the one named to -displayfd below.
        dup2(fds[1], 3);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        // The window needs no GL. Without GLX on the server SDL draws in software and loads no
        // GL driver, whose unloading at exit would leave blocks that the leak checker of a
        // sanitizer build can no longer tell from the program's own.
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", (screen + "x24").c_str(),
               "-nolisten", "tcp", "-extension", "GLX", static_cast<char*>(nullptr));
        // _exit leaves alone the exit handlers and unwritten stdio buffers copied from the test
        // process, which exit would run and write a second time.
        _exit(127);
    }
    // While the parent held this end open, the read below would never see the end of the pipe if
    // Xvfb failed to start.
    close(fds[1]);
    char buf[32] = {};
    std::size_t got = 0;
    while (got < sizeof buf - 1) {
        const ssize_t r = read(fds[0], buf + got, sizeof buf - 1 - got);
        // The number may come in pieces, so reading goes on to its newline. The buffer starts
        // zeroed and its last byte is never read into, which keeps the text terminated for atoi.
        if (r <= 0 || std::memchr(buf, '\n', got + r)) {
            if (r > 0) got += r;
            break;
        }
        got += r;
    }
    close(fds[0]);
    if (got == 0) return false;
    char name[16];
    std::snprintf(name, sizeof name, ":%d", std::atoi(buf));
    s.display = name;
    XSetErrorHandler(ignore_x_errors);
    s.dpy = XOpenDisplay(s.display.c_str());
    return s.dpy != nullptr;
}

// The connection is closed while the server still runs: Xlib exits the whole process when it finds
// its server gone.
void stop_server(xsession& s) {
    for (const pid_t child : {s.program, s.manager}) {
        // wait_program leaves -1 here for a program already collected. kill must not get that, as
        // -1 means every process the user may signal.
        if (child <= 0) continue;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (s.dpy) XCloseDisplay(s.dpy);
    if (!s.errors.empty()) unlink(s.errors.c_str());
    if (s.server > 0) {
        // SIGTERM lets Xvfb remove its lock file and socket, which SIGKILL would leave behind.
        kill(s.server, SIGTERM);
        waitpid(s.server, nullptr, 0);
    }
    s = xsession{};
}

// Looks the manager up in PATH and gives it about 10 seconds, 200 tries 50 ms apart, to take the
// screen. One that cannot be run shows only as this timeout.
bool start_manager(xsession& s, const char* program) {
    s.manager = fork();
    if (s.manager == 0) {
        die_with_parent();
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("DISPLAY", s.display.c_str(), 1);
        execlp(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    // A manager that has taken the screen names its own window on the root.
    const Atom check = XInternAtom(s.dpy, "_NET_SUPPORTING_WM_CHECK", False);
    for (int i = 0; i < 200; ++i) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        // A missing property also returns Success, only with no items, so the count has to be
        // checked too.
        const bool named =
            XGetWindowProperty(s.dpy, DefaultRootWindow(s.dpy), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &after, &data) == Success &&
            data && count == 1;
        if (data) XFree(data);
        if (named) return true;
        sleep_ms(50);
    }
    return false;
}

// The program's stderr goes to a temporary file, which program_errors reads and stop_server
// deletes. True comes only once the window is viewable, so that its pixels can be read at once.
bool start_program(xsession& s, const char* scale, const char* language) {
    char errors[] = "/tmp/quendaro-window-test-XXXXXX";
    const int fd = mkstemp(errors);
    if (fd < 0) return false;
    s.errors = errors;
    s.program = fork();
    if (s.program == 0) {
        die_with_parent();
        dup2(fd, 2);
        setenv("DISPLAY", s.display.c_str(), 1);
        // A null scale removes the variable, so that one set where the tests are run does not
        // reach the program.
        if (scale)
            setenv("QUENDARO_SCALE", scale, 1);
        else
            unsetenv("QUENDARO_SCALE");
        unsetenv("QUENDARO_VIDEO");
        execl(QUENDARO_BIN, QUENDARO_BIN, "--lang", language, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fd);
    for (int i = 0; i < 200; ++i) {
        s.window = find_window(s.dpy, DefaultRootWindow(s.dpy));
        if (s.window && window_viewable(s.dpy, s.window)) return true;
        sleep_ms(50);
    }
    return false;
}

// Gives the colour as 0xRRGGBB. A failed read, such as a point outside the window, gives
// 0xFFFFFFFF, which no masked pixel can equal, not even white.
std::uint32_t window_pixel(xsession& s, int x, int y) {
    XImage* img = XGetImage(s.dpy, s.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0xFFFFFFFFu;
    const std::uint32_t p = static_cast<std::uint32_t>(XGetPixel(img, 0, 0)) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

// The timeout counts only the sleeps, so a wait can last somewhat longer; with 0 the pixel is not
// looked at even once.
bool wait_for_pixel(xsession& s, int x, int y, std::uint32_t rgb, int timeout_ms) {
    for (int t = 0; t < timeout_ms; t += 20) {
        if (window_pixel(s, x, y) == rgb) return true;
        sleep_ms(20);
    }
    return false;
}

// The arguments pass through a shell, so its special characters need quoting. Returns when xdotool
// has ended, with its exit code, or -1 if it did not exit normally.
int xdotool(const xsession& s, const std::string& args) {
    const std::string cmd = "DISPLAY=" + s.display + " xdotool " + args;
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string program_errors(const xsession& s) {
    std::string text;
    if (FILE* f = std::fopen(s.errors.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, f)) text += buf;
        std::fclose(f);
    }
    return text;
}

// -1 means either that the time ran out or that a signal ended the program. After a timeout the
// program is still running and can be waited for again.
int wait_program(xsession& s, int timeout_ms) {
    for (int t = 0; t <= timeout_ms; t += 10) {
        int status;
        if (waitpid(s.program, &status, WNOHANG) == s.program) {
            // The pid is free for reuse once collected, so stop_server must not signal it.
            s.program = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        sleep_ms(10);
    }
    return -1;
}

// Asks as a window manager's close button does; the program itself decides to end, so wait_program
// has to follow.
void close_window(xsession& s) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = s.window;
    e.xclient.message_type = XInternAtom(s.dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(s.dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(s.dpy, s.window, False, NoEventMask, &e);
    // XSendEvent only queues the event, and no later call here would push it out.
    XFlush(s.dpy);
}

std::string window_title(xsession& s) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(s.dpy, s.window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

bool wait_for_title(xsession& s, const std::string& title, int timeout_ms) {
    for (int t = 0; t < timeout_ms; t += 20) {
        if (window_title(s) == title) return true;
        sleep_ms(20);
    }
    return false;
}

xgeometry window_geometry(xsession& s) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(s.dpy, s.window, &a)) return {};
    xgeometry g{0, 0, a.width, a.height};
    Window child;
    // The attributes give a position relative to the parent, which under a window manager can be
    // its frame. Translating the window's own (0, 0) gives its place on the screen, without the
    // frame.
    XTranslateCoordinates(s.dpy, s.window, DefaultRootWindow(s.dpy), 0, 0, &g.x, &g.y, &child);
    return g;
}

bool wait_for_size(xsession& s, int width, int height, int timeout_ms) {
    for (int t = 0; t < timeout_ms; t += 20) {
        const xgeometry g = window_geometry(s);
        if (g.width == width && g.height == height) return true;
        sleep_ms(20);
    }
    return false;
}

// The rectangle must lie within the window, or XGetImage fails and the result is empty;
// wait_for_size after a resize makes sure of that.
std::vector<std::uint32_t> window_pixels(xsession& s, int width, int height) {
    XImage* img = XGetImage(s.dpy, s.window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!img) return {};
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgb[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF;
    XDestroyImage(img);
    return rgb;
}

xcursor pointer_picture(xsession& s) {
    XFixesCursorImage* c = XFixesGetCursorImage(s.dpy);
    if (!c) return {};
    const xcursor r{c->width, c->height, c->xhot, c->yhot};
    XFree(c);
    return r;
}

std::vector<std::pair<int, int>> window_icon_sizes(xsession& s) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<std::pair<int, int>> sizes;
    if (XGetWindowProperty(s.dpy, s.window, XInternAtom(s.dpy, "_NET_WM_ICON", False), 0, 1 << 20,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) != Success)
        return sizes;
    // Format 32 comes as longs: width, height, then that many pixels, for each icon.
    const auto* v = reinterpret_cast<const unsigned long*>(data);
    // A single 64x64 icon takes 2 + 64 * 64 = 4098 items, so i lands on count and the loop ends.
    for (unsigned long i = 0; data && format == 32 && i + 2 <= count;) {
        const unsigned long w = v[i], h = v[i + 1];
        sizes.emplace_back(static_cast<int>(w), static_cast<int>(h));
        i += 2 + w * h;
    }
    if (data) XFree(data);
    return sizes;
}

bool save_window_png(xsession& s, const std::string& path) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(s.dpy, s.window, &a)) return false;
    XImage* img = XGetImage(s.dpy, s.window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return false;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(a.width) * a.height * 3);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            // The pixel is 0xRRGGBB, so 0xFF5555 is stored as the bytes FF, 55, 55, the order
            // PNG_FORMAT_RGB wants.
            const unsigned long p = XGetPixel(img, x, y);
            std::uint8_t* d = &rgb[(static_cast<std::size_t>(y) * a.width + x) * 3];
            d[0] = static_cast<std::uint8_t>(p >> 16);
            d[1] = static_cast<std::uint8_t>(p >> 8);
            d[2] = static_cast<std::uint8_t>(p);
        }
    XDestroyImage(img);
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(a.width);
    out.height = static_cast<png_uint_32>(a.height);
    out.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&out, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

namespace {

// The 32-bit items, at most n, of the window's property of the type.
std::vector<long> property_items(xsession& s, const char* name, Atom of_type, long n) {
    // A property that is missing, of another type or not of 32-bit items gives an empty list. Xlib
    // hands such items over as longs, even where a long has 64 bits, so count counts longs.
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(s.dpy, s.window, XInternAtom(s.dpy, name, False), 0, n, False, of_type,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
        items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return items;
}

} // namespace

bool frame_extents(xsession& s, xframe& frame) {
    // The manager sets this property in the order left, right, top, bottom. Without it the
    // caller's frame stays untouched.
    const std::vector<long> v = property_items(s, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (v.size() != 4) return false;
    frame = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
             static_cast<int>(v[3])};
    return true;
}

std::vector<std::string> window_states(xsession& s) {
    std::vector<std::string> names;
    for (const long atom : property_items(s, "_NET_WM_STATE", XA_ATOM, 64)) {
        char* text = XGetAtomName(s.dpy, static_cast<Atom>(atom));
        if (!text) continue;
        names.push_back(text);
        XFree(text);
    }
    return names;
}

// Only a request, and only a window manager acts on it, in its own time: callers wait for
// window_states to show the change. Both directions go in one message, so the window is maximised
// in a single step.
void maximise_window(xsession& s) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = s.window;
    e.xclient.message_type = XInternAtom(s.dpy, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1; // add
    e.xclient.data.l[1] =
        static_cast<long>(XInternAtom(s.dpy, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] =
        static_cast<long>(XInternAtom(s.dpy, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1; // from an application
    // Sent to the root with these masks, the message reaches the window manager, which listens
    // there, and not the program.
    XSendEvent(s.dpy, DefaultRootWindow(s.dpy), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(s.dpy);
}
