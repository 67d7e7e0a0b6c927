// The headless screen: no window, a virtual clock, input from a script, PNG snapshots and a
// trace of the text drawn. Tests drive the whole program through it, fast and deterministically.
#include "graph/backend.h"
#include "graph/headless/scriptfile.h"
#include "graph/headless/scriptline.h"
#include "graph/headless/snapshot.h"
#include "graph/method.h"
#include "shown.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

// A script waiting on the program this many polls in a row has lost its way.
constexpr long stall_limit = 1000000;
// Once the script is used up, a program still polling this often is waiting for input that
// will never come. Every polling loop either ends at its first poll or spins for good.
constexpr long ended_limit = 1000;

struct headless_state {
    std::string script_path;
    scriptfile script;
    std::string text; // the line read last
    bool script_ended = true;
    std::optional<scriptline> first; // read at start-up, not yet taken
    int click_part = 0;              // of a click under way: 1 its press comes next, 2 its release
    bool no_mouse = false;
    bool no_display = false;
    bool keys_pending = false;
    // A wait line holds the script until a wait newer than after begins (see wait_began_at):
    // after the input call at which the script's last input line took effect, or after the
    // wait the last wait line waited for.
    bool wait_pending = false;
    std::uint64_t after = 0;
    bool took_nothing = false; // the last poll took nothing from the script
    long stall = 0;
    long ended = 0;
    pointerstate pointer{screen_width / 2, screen_height / 2, 0};
    std::uint64_t clock_us = 0; // the virtual clock, in microseconds so that every speed shows
    std::string trace_path;
    FILE* trace = nullptr;
};

headless_state st;

[[noreturn]] void stop(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    end_program(3);
}

[[noreturn]] void script_failed(const char* what, int error) {
    std::fprintf(stderr, "input script %s: cannot %s it: %s\n", st.script_path.c_str(), what,
                 std::strerror(error));
    end_program(3);
}

[[noreturn]] void bad_script() {
    std::fprintf(stderr, "input script line %" PRIu64 ": cannot read %s\n", st.script.number,
                 shown_text(st.text, 80, '"').c_str());
    end_program(3);
}

// Reads the script up to its next line that does something; false when it is used up. first
// says that line is the script's first.
bool read_next(bool first, scriptline& l) {
    while (!st.script_ended) {
        const readresult r = read_line(st.script, st.text);
        if (r == readresult::failed) script_failed("read", errno);
        if (r == readresult::end) break;
        if (r == readresult::too_long || !read_scriptline(st.text, first, l)) bad_script();
        if (l.what != scriptop::skip) return true;
    }
    st.script_ended = true;
    return false;
}

bool next_line(scriptline& l) {
    if (!st.first) return read_next(false, l);
    l = std::move(*st.first);
    st.first.reset();
    return true;
}

// Opens the script and reads its first line that does something: the lines that describe the
// machine stand there alone.
void open_script(const char* path) {
    st.script_path = path;
    st.script.file = std::fopen(path, "r");
    if (!st.script.file) script_failed("open", errno);
    st.script_ended = false;
    scriptline l;
    if (!read_next(true, l)) return;
    st.no_mouse = l.what == scriptop::nomouse;
    st.no_display = l.what == scriptop::nodisplay;
    if (!st.no_mouse && !st.no_display) st.first = std::move(l);
}

[[noreturn]] void trace_failed(int error) {
    std::fprintf(stderr, "trace %s: cannot write it: %s\n", st.trace_path.c_str(),
                 std::strerror(error));
    if (FILE* f = std::exchange(st.trace, nullptr)) std::fclose(f);
    end_program(3);
}

// Each trace line reaches the file as it is written, so the trace is whole whenever the program
// ends, and a trace that cannot be written ends the program at its first lost line.
void trace_flush(int written) {
    if (written < 0 || std::fflush(st.trace) != 0) trace_failed(errno);
}

void close_trace() {
    if (FILE* f = std::exchange(st.trace, nullptr))
        if (std::fclose(f) != 0) trace_failed(errno);
}

void close_script() {
    if (st.script.file) std::fclose(st.script.file);
    st.script.file = nullptr;
}

// Takes script lines at a poll of the buttons: lines that need no answer (snapshots, keys typed
// ahead) run at once; a pointer line, a key line or a back line is the one change this poll
// sees, and a wait line holds the script.
void advance() {
    st.took_nothing = true;
    if (st.wait_pending) {
        if (wait_began_at() <= st.after) {
            if (++st.stall >= stall_limit) stop("input script stalled");
            return;
        }
        st.wait_pending = false;
        st.after = wait_began_at();
    }
    if (st.keys_pending) {
        if (!keyboard_empty()) {
            if (++st.stall >= stall_limit) stop("input script stalled");
            return;
        }
        st.keys_pending = false;
    }
    st.stall = 0;
    st.took_nothing = false;
    if (st.click_part == 1) {
        st.pointer.buttons |= 1;
        st.click_part = 2;
        return;
    }
    if (st.click_part == 2) {
        st.pointer.buttons &= ~1;
        st.click_part = 0;
        return;
    }
    scriptline l;
    for (;;) {
        if (!next_line(l)) {
            st.took_nothing = true;
            if (++st.ended >= ended_limit) stop("input script ended");
            return;
        }
        if (l.what != scriptop::snap && l.what != scriptop::wait) st.after = input_calls() + 1;
        switch (l.what) {
        case scriptop::click:
            st.click_part = 1;
            [[fallthrough]];
        case scriptop::move:
            st.pointer.x = l.x;
            st.pointer.y = l.y;
            return;
        case scriptop::press:
            st.pointer.buttons |= 1;
            return;
        case scriptop::release:
            st.pointer.buttons &= ~1;
            return;
        case scriptop::rpress:
            st.pointer.buttons |= 2;
            return;
        case scriptop::rrelease:
            st.pointer.buttons &= ~2;
            return;
        case scriptop::key:
            for (auto c : l.keys) keyboard_push(c);
            st.keys_pending = true;
            return;
        case scriptop::type:
            for (auto c : l.keys) keyboard_push(c);
            break;
        case scriptop::snap:
            if (!write_png(l.file)) {
                std::fprintf(stderr, "snap %s: cannot write the file\n", l.file.c_str());
                end_program(3);
            }
            break;
        case scriptop::back:
            request_back();
            return;
        case scriptop::wait:
            if (wait_began_at() > st.after) {
                st.after = wait_began_at();
                break;
            }
            st.wait_pending = true;
            st.took_nothing = true;
            return;
        case scriptop::skip: // next_line gives none of these
        case scriptop::nomouse:
        case scriptop::nodisplay:
            break;
        }
    }
}

[[noreturn]] void trace_not_created(const char* path, const char* why) {
    std::fprintf(stderr, "trace %s: cannot create the file: %s\n", path, why);
    end_program(3);
}

// True when path names the regular file the script is read from (by another name, a link,
// or the same name): creating the trace there would empty the script. A terminal or a pipe may
// well be both.
bool is_the_script(const char* path) {
    struct stat script, other;
    return st.script.file && fstat(fileno(st.script.file), &script) == 0 &&
           S_ISREG(script.st_mode) && stat(path, &other) == 0 && other.st_dev == script.st_dev &&
           other.st_ino == script.st_ino;
}

bool open(std::string& why) {
    close_script();
    close_trace();
    st = headless_state{};
    if (const char* path = std::getenv("QUENDARO_INPUT")) open_script(path);
    if (const char* path = std::getenv("QUENDARO_TRACE")) {
        if (is_the_script(path)) trace_not_created(path, "it is the input script");
        st.trace_path = path;
        st.trace = std::fopen(path, "w");
        if (!st.trace) trace_not_created(path, std::strerror(errno));
    }
    if (st.no_display) {
        why = "the headless screen was told there is no display";
        return false;
    }
    return true;
}

void close() {
    close_script();
    close_trace();
}

void changed() {}

bool pointer_present() {
    return !st.no_mouse;
}

pointerstate pointer_read(bool take_input) {
    if (take_input) advance();
    return st.pointer;
}

void pointer_show(bool) {}

void delay(std::uint64_t us) {
    st.clock_us += us;
}

void keyboard_poll() {}

std::uint64_t now_ms() {
    return st.clock_us / 1000;
}

void traced_text(int x, int y, int color, const textsettings& ts, const std::string& s) {
    if (!st.trace) return;
    const int written = std::fprintf(st.trace, "%llu text %d %d %d %d %d %d %d %s\n",
                                     static_cast<unsigned long long>(now_ms()), x, y, color,
                                     ts.font, ts.charsize, ts.horiz, ts.vert, s.c_str());
    trace_flush(written);
}

void traced_clear() {
    if (!st.trace) return;
    trace_flush(std::fprintf(st.trace, "%llu clear\n", static_cast<unsigned long long>(now_ms())));
}

void wait_changed(waitstate) {}

// A wait begins; reached by going back, the trace says so. At a lesson's step the panel beside
// the screen follows, as it is now: the step number, the lit line and the two counts.
void wait_began(int step, bool back) {
    if (!st.trace) return;
    const auto t = static_cast<unsigned long long>(now_ms());
    if (back) trace_flush(std::fprintf(st.trace, "%llu back %d\n", t, step));
    const methodpanel& p = GetMethodPanel();
    if (step == 0 || p.step != step) return;
    trace_flush(std::fprintf(st.trace, "%llu panel %d %d %d %d\n", t, p.step, p.line, p.count[0],
                             p.count[1]));
}

// Playing on its own, the lesson is due to go on later: while the script holds, that time
// passes on the virtual clock.
void idle(std::uint64_t us) {
    if (st.took_nothing) st.clock_us += us;
}

constexpr backend headless = {open,         close,        changed,      pointer_present,
                              pointer_read, pointer_show, delay,        keyboard_poll,
                              now_ms,       traced_text,  traced_clear, wait_changed,
                              wait_began,   idle,         close_trace};

} // namespace

const backend& headless_backend() {
    return headless;
}
