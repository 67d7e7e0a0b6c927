// The record of the program's input and its replay (see replay.h), and where waits begin.
//
// A wait begins at the first poll of the buttons, at a choice or a step, after the program took
// an input (a click's release, a key) and drew what it set off: the poll is the wait's
// beginning once the program polls again without drawing, or input comes. A click that draws
// nothing begins no wait: the screen is the same.
#include "graph/replay.h"

#include "graph/graph.h"
#include "graph/settings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Ends the program's body so that RunProgram runs it again from its start.
struct restart_body {};

// Where a wait began: the input call, and its number among a lesson's steps.
struct waitmark {
    std::uint64_t call;
    int step;
    std::uint64_t live; // live input calls before it, replays left out
};

// The record: for each input call whose answer differs from the one before, a tag: the buttons
// in bits 0..2, bit 3 when the position follows (x and y, two bytes each), bit 4 when keys
// follow (their count, then the codes), and in bits 5..7 the number of calls since the last
// such call when it is 1 to 7, else 0 and that number after the tag. Counts are written seven
// bits a byte, low bits first. A click where the pointer is takes two bytes.
constexpr std::uint8_t has_position = 8, has_keys = 16;

struct recorder {
    std::vector<std::uint8_t> bytes;
    std::vector<waitmark> waits;
    std::uint64_t call = 0;         // input calls so far in this run of the body
    std::uint64_t last_entry = 0;   // the call of the last entry
    pointerstate last{};            // what the last input call gave
    std::vector<std::uint8_t> keys; // pushed since the last input call ended
    // Replaying: where the reading is, and the call at which live input takes over.
    bool replaying = false;
    std::size_t at = 0;
    std::uint64_t target = 0;
    // Finding waits: an input was taken since the last wait began, the program drew since,
    // and the poll that may be the next wait's beginning.
    bool taken = true;
    bool drawn = true;
    std::optional<waitmark> candidate;
    std::uint64_t live_calls = 0;
    std::uint64_t began_live = 0; // live input calls before the current wait began, plus one
    std::uint64_t began_ms = 0;   // the backend's clock when the current wait began
    bool landing = false;
    bool back_asked = false;
    bool restartable = false;
    bool playing = false; // playing on its own, as the last poll found it
};

recorder r;

void put_count(std::uint64_t v) {
    while (v >= 0x80) {
        r.bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    r.bytes.push_back(static_cast<std::uint8_t>(v));
}

// The next byte of the record; a record cut short reads as ending in zeros.
std::uint8_t get_byte() {
    return r.at < r.bytes.size() ? r.bytes[r.at++] : 0;
}

std::uint64_t get_count() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = get_byte();
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    return v;
}

void put_word(int v) {
    r.bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    r.bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

int get_word() {
    const int low = get_byte();
    return low | get_byte() << 8;
}

bool same_place(const pointerstate& a, const pointerstate& b) {
    return a.x == b.x && a.y == b.y;
}

void record(const pointerstate& p) {
    const bool moved = !same_place(p, r.last);
    if (!moved && p.buttons == r.last.buttons && r.keys.empty()) return;
    const std::uint64_t calls = r.call - r.last_entry;
    const bool short_gap = calls >= 1 && calls <= 7;
    r.last_entry = r.call;
    const std::uint8_t tag =
        static_cast<std::uint8_t>((p.buttons & 7) | (moved ? has_position : 0) |
                                  (r.keys.empty() ? 0 : has_keys) | (short_gap ? calls << 5 : 0));
    r.bytes.push_back(tag);
    if (!short_gap) put_count(calls);
    if (moved) {
        put_word(p.x);
        put_word(p.y);
    }
    if (r.keys.empty()) return;
    put_count(r.keys.size());
    r.bytes.insert(r.bytes.end(), r.keys.begin(), r.keys.end());
}

// The answer the record holds for this call, the keys it brought pushed.
pointerstate replayed() {
    pointerstate p = r.last;
    if (r.at == r.bytes.size()) return p;
    const std::size_t entry = r.at;
    const std::uint8_t tag = get_byte();
    const std::uint64_t call = r.last_entry + ((tag >> 5) ? tag >> 5 : get_count());
    if (call != r.call) {
        r.at = entry;
        return p;
    }
    r.last_entry = call;
    p.buttons = tag & 7;
    if (tag & has_position) {
        p.x = get_word();
        p.y = get_word();
    }
    if (tag & has_keys)
        for (std::uint64_t n = get_count(); n > 0 && r.at < r.bytes.size(); --n)
            keyboard_push(get_byte());
    return p;
}

// The candidate is the current wait's beginning.
void begin_wait() {
    const waitmark w = *r.candidate;
    r.candidate.reset();
    r.waits.push_back(w);
    r.taken = false;
    r.drawn = false;
    if (w.step > 0) method_step_began(w.step);
    if (r.replaying) return;
    r.began_live = w.live + 1;
    const backend* live = active_backend();
    if (!live) return;
    r.began_ms = live->now_ms();
    if (GetLastWait()) SetAuto(false);
    live->wait_began(w.step, r.landing);
    r.landing = false;
}

// Something came in or was taken: a wait about to begin has begun.
void news() {
    if (r.candidate) begin_wait();
}

// At each poll of the buttons at a choice or a step.
void at_poll() {
    if (r.candidate) {
        begin_wait();
        return;
    }
    if (!r.taken || !r.drawn) return;
    const bool step = GetWaitState() == waitstate::step;
    const int before = r.waits.empty() ? 0 : r.waits.back().step;
    r.candidate = waitmark{r.call, step ? before + 1 : 0, r.live_calls};
}

// The replay has reached the wait it went back to: live input takes over from here.
void land(const backend& live) {
    r.replaying = false;
    r.bytes.resize(r.at);
    keyboard_clear();
    r.landing = true;
    live.changed();
    pointer_show_again();
    live.wait_changed(GetWaitState());
}

// Starts the body again to reach wait n; the replay finds the waits before it anew.
[[noreturn]] void go_back_to(std::size_t n) {
    r.target = r.waits[n].call;
    r.waits.clear();
    r.replaying = true;
    throw restart_body{};
}

void take_back_request() {
    if (!r.back_asked) return;
    r.back_asked = false;
    news();
    if (!r.restartable || r.waits.size() < 2) return;
    // The call that asked is over: the wait gone back to begins after it.
    ++r.live_calls;
    go_back_to(r.waits.size() - 2);
}

// Playing on its own: at a lesson's step wait, not its last, with nothing under way, a key
// once the pause is over.
void play_on_its_own(const backend& live, const pointerstate& p) {
    if (!GetAuto()) {
        r.playing = false;
        return;
    }
    const std::uint64_t now = live.now_ms();
    // Turned on during a wait, the pause counts from then.
    if (!r.playing) r.began_ms = std::max(r.began_ms, now);
    r.playing = true;
    if (r.candidate || GetWaitState() != waitstate::step || GetLastWait()) return;
    if ((p.buttons & 1) || !keyboard_empty() || !r.keys.empty()) return;
    const auto pause = static_cast<std::uint64_t>(std::llround(3000 / GetSpeed()));
    if (now >= r.began_ms + pause)
        keyboard_push(' ');
    else
        live.idle((r.began_ms + pause - now) * 1000);
}

// Every input call ends here, live or replayed.
pointerstate answered(const pointerstate& p) {
    const bool pressed = (p.buttons & 1) && !(r.last.buttons & 1);
    const bool released = !(p.buttons & 1) && (r.last.buttons & 1);
    if (pressed || released || !r.keys.empty()) news();
    if (pressed && r.taken && !r.drawn) r.taken = false;
    if (released) r.taken = true;
    if (!r.replaying) {
        record(p);
        ++r.live_calls;
    }
    r.keys.clear();
    r.last = p;
    ++r.call;
    return p;
}

void no_show() {}
bool present() {
    return true;
}
pointerstate no_pointer(bool) {
    return {};
}
void no_cursor(bool) {}
void no_wait(std::uint64_t) {}
void no_keys() {}
std::uint64_t no_clock() {
    return 0;
}
void no_text(int, int, int, const textsettings&, const std::string&) {}
void no_state(waitstate) {}
void no_began(int, bool) {}
bool no_open(std::string&) {
    return true;
}

constexpr backend silent = {no_open,   no_show,  no_show,  present,  no_pointer,
                            no_cursor, no_wait,  no_keys,  no_clock, no_text,
                            no_show,   no_state, no_began, no_wait,  no_show};

} // namespace

pointerstate input_pointer(const backend& live, bool take_input) {
    if (take_input) {
        if (r.replaying && r.call == r.target) land(live);
        if (GetWaitState() != waitstate::none) at_poll();
        if (r.landing && r.candidate) begin_wait();
    }
    if (r.replaying) return answered(replayed());
    const pointerstate p = live.pointer_read(take_input);
    if (take_input) {
        take_back_request();
        play_on_its_own(live, p);
    }
    return answered(p);
}

void input_keyboard(const backend& live) {
    if (r.replaying) {
        answered(replayed());
        return;
    }
    live.keyboard_poll();
    answered(r.last);
}

void input_key_taken() {
    news();
    r.taken = true;
}

void input_drawn() {
    r.drawn = true;
    if (r.candidate) r.candidate.reset();
}

void input_wait_changed() {
    r.candidate.reset();
}

bool replaying() {
    return r.replaying;
}

const backend& replay_backend() {
    return silent;
}

void keyboard_pushed(std::uint8_t code) {
    r.keys.push_back(code);
}

void request_back() {
    if (GetWaitState() != waitstate::none) r.back_asked = true;
}

std::uint64_t input_calls() {
    return r.live_calls;
}

std::vector<std::uint8_t> ended_run() {
    std::vector<std::uint8_t> run;
    if (r.waits.empty()) return run;
    std::uint64_t target = r.waits.back().call;
    for (int i = 0; i < 8; ++i, target >>= 8) run.push_back(static_cast<std::uint8_t>(target));
    run.insert(run.end(), r.bytes.begin(), r.bytes.end());
    return run;
}

void replay_ended_run(const std::vector<std::uint8_t>& run) {
    if (run.size() < 8 || r.call != 0) return;
    r.target = 0;
    for (int i = 7; i >= 0; --i) r.target = r.target << 8 | run[i];
    r.bytes.assign(run.begin() + 8, run.end());
    r.replaying = true;
}

std::size_t record_size() {
    return r.bytes.size() + r.waits.size() * sizeof(waitmark);
}

std::uint64_t wait_began_at() {
    return r.began_live;
}

int RunProgram(int (*body)(int argc, char** argv), int argc, char** argv) {
    r.restartable = true;
    for (;;) {
        try {
            return body(argc, argv);
        } catch (const restart_body&) {
            keyboard_clear();
            settings_restart();
            r.call = 0;
            r.last_entry = 0;
            r.last = pointerstate{};
            r.keys.clear();
            r.at = 0;
            r.taken = true;
            r.drawn = true;
            r.candidate.reset();
            r.back_asked = false;
        }
    }
}
