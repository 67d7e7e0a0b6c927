// The browser page: the framebuffer drawn on the page's canvas at the browser's animation
// frames, the pointer from the page's pointer events, its keys, and Delay kept to the wall
// clock. The program stays blocking: whenever it waits, the page gets control back (Asyncify)
// until an event comes or the time is up. The page's side of each call is in web/session.js.
#include "graph/backend.h"
#include "graph/method.h"
#include "graph/pointerqueue.h"

#include <emscripten.h>

#include <string>
#include <vector>

namespace {

// The page's side: the session object the page gave this run of the program.
EM_JS(void, page_open, (const std::uint8_t* pixels, int width, int height),
      { Module["host"].open(HEAPU8.subarray(pixels, pixels + width * height)); });
EM_JS(int, page_event, (), { return Module["host"].takeEvent(); });
EM_JS(void, page_show, (int cursor_visible), { Module["host"].show(cursor_visible != 0); });
EM_JS(void, page_wait_changed, (int state), { Module["host"].waitChanged(state); });
EM_JS(void, page_close, (), { Module["host"].close(); });
// The panel beside the screen (see method.h); the texts of several lines are joined by "\n".
EM_JS(void, page_panel,
      (const char* name, const char* lines, const char* counters, const char* narration, int step,
       int line, int first, int second),
      {
          const split = function(p) {
              const text = UTF8ToString(p);
              return text ? text.split("\n") : [];
          };
          Module["host"].panel({
              name : UTF8ToString(name),
              lines : split(lines),
              counters : split(counters),
              counts : [ first, second ],
              narration : split(narration),
              step : step,
              line : line
          });
      });
EM_JS(void, page_wait_began, (int step, int playing),
      { Module["host"].waitBegan(step, playing != 0); });
// The record of a run that ends, kept by the page for going back afterwards; and the record of
// the run before, when the page started this one to go back to that run's last wait.
EM_JS(void, page_keep_run, (const std::uint8_t* bytes, int size),
      { Module["host"].keepRun(HEAPU8.slice(bytes, bytes + size)); });
EM_JS(int, page_run_size, (), { return Module["host"].runToReplay().length; });
EM_JS(void, page_run_copy, (std::uint8_t * to), { HEAPU8.set(Module["host"].runToReplay(), to); });
// Gives the page control for ms milliseconds, or until the next input when input_wakes. The
// end of the program inside the wait (Escape at a step) leaves through the wake-up;
// the page has heard of it already.
EM_JS(void, page_sleep, (double ms, int input_wakes), {
    Asyncify.handleSleep(function(wakeUp) {
        Module["host"].sleep(
            ms, input_wakes != 0, function() {
                try {
                    wakeUp();
                } catch (e) {
                    if (!(e instanceof ExitStatus)) throw e;
                }
            });
    });
});

// An event from the page is one int: its kind in bits 24..27; for the pointer, its buttons in
// bits 20..22, x in bits 10..19 and y in bits 0..9; for a key, its code; for the speed, four
// times the factor; for playing on its own, 1 on and 0 off. 0 is no event.
enum event_kind {
    pointer_moved = 1,
    buttons_changed = 2,
    key_typed = 3,
    speed_chosen = 4,
    back_asked = 5,
    auto_chosen = 6
};

// A frame is due this often; a program that has run this long without giving the page
// control gives it back, so that the screen keeps up.
constexpr double frame_ms = 1000.0 / 60;
// Polls in a row that found nothing new before the program counts as idle and rests.
constexpr int idle_polls = 64;
// How long an idle poll rests at most; any input wakes it at once.
constexpr double idle_rest_ms = 250;
// A program this far behind its pace (a hidden page's timers run seldom) starts its pace again
// from now instead of racing through the steps it missed.
constexpr double catch_up_ms = 50;

struct web_state {
    bool dirty = true;
    unsigned panel_sent = 0; // what the page's panel shows (methodpanel::shown)
    bool cursor_visible = false;
    bool cursor_shown = false;
    int idle = 0;
    // When the current pace says the last Delay ends, on the page's clock in milliseconds.
    double pace = 0;
    double last_yield = 0;
    // The program has waited for input since its last Delay: the next one starts from now.
    bool pace_from_now = true;
    pointerqueue ptr;
};

web_state w;

// Takes every waiting event; true when any of them matters to the program.
bool pump() {
    bool any = false;
    while (const int e = page_event()) {
        const int kind = e >> 24;
        if (kind == pointer_moved || kind == buttons_changed) {
            const pointerstate p{(e >> 10) & 0x3FF, e & 0x3FF, (e >> 20) & 7};
            pointer_add(w.ptr, p, kind == pointer_moved);
            any = true;
        } else if (kind == key_typed) {
            keyboard_push(static_cast<std::uint8_t>(e & 0xFF));
            any = true;
        } else if (kind == speed_chosen) {
            SetSpeed((e & 0xFF) / 4.0);
        } else if (kind == back_asked) {
            request_back();
            any = true;
        } else if (kind == auto_chosen) {
            SetAuto((e & 1) != 0);
        }
    }
    return any;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
    return s;
}

// Tells the page what the panel beside the screen shows, when that changed.
void send_panel() {
    const methodpanel& m = GetMethodPanel();
    if (m.shown == w.panel_sent) return;
    w.panel_sent = m.shown;
    page_panel(m.text.name.c_str(), joined(m.text.lines).c_str(),
               joined({m.text.counters[0], m.text.counters[1]}).c_str(),
               joined(m.narration).c_str(), m.step, m.line, m.count[0], m.count[1]);
}

// Gives the page control, with the screen as the program left it.
void yield_to_page(double ms, bool input_wakes) {
    send_panel();
    if (w.dirty || w.cursor_visible != w.cursor_shown) {
        page_show(w.cursor_visible);
        w.dirty = false;
        w.cursor_shown = w.cursor_visible;
    }
    page_sleep(ms, input_wakes);
    w.last_yield = emscripten_get_now();
}

void yield_if_due() {
    if (emscripten_get_now() - w.last_yield >= frame_ms) yield_to_page(0, false);
}

// After each poll for input. A program that polls waits for the user, so its next Delay starts
// from now; after enough polls that found nothing new it is only waiting, and rests until the
// next input. Once idle it stays idle until something happens.
void rest_if_idle(bool news) {
    w.pace_from_now = true;
    if (news) {
        w.idle = 0;
    } else if (w.idle >= idle_polls) {
        yield_to_page(idle_rest_ms, true);
        return;
    } else {
        ++w.idle;
    }
    yield_if_due();
}

// The page keeps the record of a run that ends, for going back to its last wait afterwards.
void keep_run() {
    const std::vector<std::uint8_t> run = ended_run();
    page_keep_run(run.data(), static_cast<int>(run.size()));
}

bool open(std::string&) {
    w = web_state{};
    page_open(screen_pixels(), screen_width, screen_height);
    std::vector<std::uint8_t> run(static_cast<std::size_t>(page_run_size()));
    if (!run.empty()) {
        page_run_copy(run.data());
        replay_ended_run(run);
    }
    w.last_yield = emscripten_get_now();
    return true;
}

void close() {
    keep_run();
    page_close();
}

void changed() {
    w.dirty = true;
    w.idle = 0;
}

bool pointer_present() {
    return true;
}

pointerstate pointer_read(bool take_input) {
    if (!take_input) return w.ptr.current;
    bool news = pump();
    if (pointer_take(w.ptr)) news = true;
    rest_if_idle(news);
    return w.ptr.current;
}

void pointer_show(bool visible) {
    w.cursor_visible = visible;
}

// Each Delay ends a fixed time after the one before it, whatever the page's timers make of
// the waits in between: the program gives control back only while it is ahead of the clock,
// and a wait that ran long is made up by the steps after it. No Delay ends early.
void delay(std::uint64_t us) {
    double now = emscripten_get_now();
    if (w.pace_from_now || w.pace < now - catch_up_ms) w.pace = now;
    w.pace_from_now = false;
    w.pace += us / 1000.0;
    if (w.pace <= now) yield_if_due();
    for (; w.pace > now; now = emscripten_get_now()) yield_to_page(w.pace - now, false);
    pump();
    if (!pointer_presses_kept()) pointer_drop(w.ptr);
}

void keyboard_poll() {
    const bool news = pump();
    rest_if_idle(news || !keyboard_empty());
}

std::uint64_t now_ms() {
    return static_cast<std::uint64_t>(emscripten_get_now());
}

void traced_text(int, int, int, const textsettings&, const std::string&) {}

void traced_clear() {}

// The hint line says what the program waits for; a choice it no longer waits for takes no clicks.
void wait_changed(waitstate state) {
    send_panel();
    page_wait_changed(static_cast<int>(state));
    if (state != waitstate::choice) pointer_drop(w.ptr);
}

void wait_began(int step, bool) {
    send_panel();
    page_wait_began(step, GetAuto());
}

void idle(std::uint64_t) {}

// The page writes no files; what it shows goes with the program, and it keeps the record.
void finish() {
    keep_run();
}

constexpr backend web = {open,         close,        changed,      pointer_present,
                         pointer_read, pointer_show, delay,        keyboard_poll,
                         now_ms,       traced_text,  traced_clear, wait_changed,
                         wait_began,   idle,         finish};

} // namespace

const backend& web_backend() {
    return web;
}
