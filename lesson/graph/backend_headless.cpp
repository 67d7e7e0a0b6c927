// The headless screen: no window, a virtual clock, input from a script, PNG snapshots and a
// trace of the text drawn. Tests drive whole lessons through it, fast and deterministically.
#include "backend.h"
#include "snapshot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// key and type both push codes; key then holds the script until the program has read them, while
// type lets the next line run in the same poll.
enum class op { move, press, release, rpress, rrelease, key, type, snap };

// One step of the script. x and y count for move, keys for key and type, file for snap; the other
// operations use none of them.
struct line {
    op what = op::snap;
    int x = 0, y = 0;
    std::vector<std::uint8_t> keys;
    std::string file;
};

// A script waiting on the program this many polls in a row has lost its way.
constexpr long stall_limit = 1000000;
// Once the script is used up, a program still polling this often is waiting for input that
// will never come. Every polling loop either ends at its first poll or spins for good.
constexpr long ended_limit = 1000;

// Everything a run changes is kept here, so open can start afresh with one assignment. next
// indexes the first script line not yet taken; stall and ended count polls against the two limits
// above.
struct headless_state {
    std::vector<line> script;
    std::size_t next = 0;
    bool no_mouse = false;
    bool no_display = false;
    bool keys_pending = false;
    long stall = 0;
    long ended = 0;
    pointerstate pointer{screen_width / 2, screen_height / 2, 0};
    std::uint64_t clock_us = 0; // the virtual clock, in microseconds so that every speed shows
    FILE* trace = nullptr;
};

headless_state st;

// _Exit skips the usual flushing of streams, so they are flushed by hand first.
[[noreturn]] void stop(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::fflush(nullptr);
    std::_Exit(3);
}

[[noreturn]] void bad_script(int number, const std::string& text) {
    std::fprintf(stderr, "input script line %d: cannot read \"%s\"\n", number, text.c_str());
    std::fflush(nullptr);
    std::_Exit(3);
}

line bare(op what) {
    line l;
    l.what = what;
    return l;
}

int clamp(int v, int hi) {
    return v < 0 ? 0 : (v > hi ? hi : v);
}

// Reads decimal codes up to the end of the line. A word such as "x" stops the loop before the end
// is reached, so eof tells it from a finished list; an empty list is refused too.
bool read_codes(std::istringstream& in, std::vector<std::uint8_t>& codes) {
    long c;
    while (in >> c) {
        if (c < 0 || c > 255) return false;
        codes.push_back(static_cast<std::uint8_t>(c));
    }
    return in.eof() && !codes.empty();
}

// The whole script is read before any of it plays, so a bad line near the end already stops the
// run here.
void parse_script(const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "input script %s: cannot open it\n", path);
        std::_Exit(3);
    }
    std::string text;
    int number = 0;
    bool first = true;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        std::string word;
        // Blank lines and comments are passed over before first is cleared, so nomouse or
        // nodisplay may stand below them.
        if (!(words >> word) || word[0] == '#') continue;
        const bool was_first = first;
        first = false;
        line l{};
        std::string rest;
        if (word == "move" || word == "click") {
            if (!(words >> l.x >> l.y) || (words >> rest)) bad_script(number, text);
            l.x = clamp(l.x, maxx);
            l.y = clamp(l.y, maxy);
            l.what = op::move;
            st.script.push_back(l);
            // A click is three entries, and each takes a poll of its own, so the program sees the
            // button down before it sees it released.
            if (word == "click") {
                st.script.push_back(bare(op::press));
                st.script.push_back(bare(op::release));
            }
            continue;
        }
        if (word == "key" || word == "type") {
            l.what = word == "key" ? op::key : op::type;
            if (!read_codes(words, l.keys)) bad_script(number, text);
        } else if (word == "snap") {
            l.what = op::snap;
            // A second word is an error, so a file name cannot contain spaces.
            if (!(words >> l.file) || (words >> rest)) bad_script(number, text);
        } else if ((word == "nomouse" || word == "nodisplay") && was_first && !(words >> rest)) {
            (word == "nomouse" ? st.no_mouse : st.no_display) = true;
            continue;
        } else if (word == "press" || word == "release" || word == "rpress" || word == "rrelease") {
            if (words >> rest) bad_script(number, text);
            l.what = word == "press"     ? op::press
                     : word == "release" ? op::release
                     : word == "rpress"  ? op::rpress
                                         : op::rrelease;
        } else {
            bad_script(number, text);
        }
        st.script.push_back(l);
    }
}

// Takes script lines at a poll of the buttons: lines that need no answer (snapshots, keys typed
// ahead) run at once; a pointer line or a key line is the one change this poll sees.
void advance() {
    // After a key line the script stands still until the keyboard buffer is empty; the poll that
    // finds it empty goes on to take the next line.
    if (st.keys_pending) {
        if (!keyboard_empty()) {
            if (++st.stall >= stall_limit) stop("input script stalled");
            return;
        }
        st.keys_pending = false;
    }
    // Only polls in a row count as a stall, so progress starts the count again.
    st.stall = 0;
    for (;;) {
        if (st.next >= st.script.size()) {
            if (++st.ended >= ended_limit) stop("input script ended");
            return;
        }
        const line& l = st.script[st.next++];
        switch (l.what) {
        case op::move:
            st.pointer.x = l.x;
            st.pointer.y = l.y;
            return;
        case op::press:
            st.pointer.buttons |= 1;
            return;
        // Clears one bit and keeps the other button: with both down, 3 becomes 2.
        case op::release:
            st.pointer.buttons &= ~1;
            return;
        case op::rpress:
            st.pointer.buttons |= 2;
            return;
        case op::rrelease:
            st.pointer.buttons &= ~2;
            return;
        case op::key:
            for (auto c : l.keys) keyboard_push(c);
            st.keys_pending = true;
            return;
        case op::type:
            for (auto c : l.keys) keyboard_push(c);
            // Leaves the switch but not the loop, so the following line is taken in this same
            // poll.
            break;
        case op::snap:
            if (!write_png(l.file)) {
                std::fprintf(stderr, "snap %s: cannot write the file\n", l.file.c_str());
                std::_Exit(3);
            }
            break;
        }
    }
}

// The reset must come before the script is parsed, since parsing fills st. The trace is opened
// after that, so a script that cannot be read leaves an earlier trace file as it was. Without a
// script, the polls of the buttons count towards ended_limit from the first one.
bool open(std::string& why) {
    st = headless_state{};
    if (const char* path = std::getenv("QUENDARO_INPUT")) parse_script(path);
    if (const char* path = std::getenv("QUENDARO_TRACE")) {
        st.trace = std::fopen(path, "w");
        if (!st.trace) {
            std::fprintf(stderr, "trace %s: cannot create the file\n", path);
            std::_Exit(3);
        }
    }
    if (st.no_display) {
        why = "the headless screen was told there is no display";
        return false;
    }
    return true;
}

void close() {
    if (st.trace) std::fflush(st.trace);
}

void changed() {}

bool pointer_present() {
    return !st.no_mouse;
}

// Reading the position alone takes nothing from the script, so it can be asked for repeatedly
// between two polls of the buttons and gives the same answer.
pointerstate pointer_read(bool take_input) {
    if (take_input) advance();
    return st.pointer;
}

void pointer_show(bool) {}

// Returns at once and only moves the virtual clock. Nothing else advances it during a run, so the
// times in the trace are the sum of the delays.
void delay(std::uint64_t us) {
    st.clock_us += us;
}

// Keys arrive from the script at polls of the buttons, so there is nothing to add here.
void keyboard_poll() {}

// Rounds down: after delays of 1500 and 1000 microseconds the clock holds 2500 and this gives 2.
std::uint64_t now_ms() {
    return st.clock_us / 1000;
}

// The text goes last on its line, so spaces in it do not disturb the numbers before it. Flushing
// after each line keeps the trace complete when the run ends through _Exit.
void traced_text(int x, int y, int color, const textsettings& ts, const std::string& s) {
    if (!st.trace) return;
    std::fprintf(st.trace, "%llu text %d %d %d %d %d %d %d %s\n",
                 static_cast<unsigned long long>(now_ms()), x, y, color, ts.font, ts.charsize,
                 ts.horiz, ts.vert, s.c_str());
    std::fflush(st.trace);
}

void wait_changed(waitstate) {}

void traced_clear() {
    if (!st.trace) return;
    std::fprintf(st.trace, "%llu clear\n", static_cast<unsigned long long>(now_ms()));
    std::fflush(st.trace);
}

constexpr backend headless = {open,         close,        changed,     pointer_present,
                              pointer_read, pointer_show, delay,       keyboard_poll,
                              now_ms,       traced_text,  traced_clear, wait_changed};

} // namespace

const backend& headless_backend() {
    return headless;
}
