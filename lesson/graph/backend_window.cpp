// The window: SDL2 shows the framebuffer scaled by a whole number with sharp pixels, at the
// display's pace, and supplies the pointer, the keyboard and a millisecond clock.
#include "backend.h"
#include "keymap.h"
#include "palette.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <deque>

namespace {

// A frame is shown at most this often; drawing in between only marks the screen as changed.
constexpr std::uint64_t frame_ns = 16'666'667;
// Polls in a row that found nothing new before the program counts as idle and may rest.
constexpr int idle_polls = 64;
// How long an idle poll rests at most; any event wakes it at once.
constexpr int idle_rest_ms = 50;

struct window_state {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool dirty = true;
    bool cursor_visible = false;
    std::uint64_t last_frame = 0;
    int idle = 0;
    pointerstate pointer;
    // Pointer states not yet read by a poll of the buttons, oldest first, so that a press and a
    // release that arrive together are both seen.
    std::deque<pointerstate> pending;
    bool pending_motion_last = false;
};

window_state w;

std::uint64_t now_ns() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(ts.tv_nsec);
}

// Waking from a sleep takes up to a tenth of a millisecond here, which would add a tenth to
// every animation step; the last stretch before the time is therefore spent spinning.
constexpr std::uint64_t spin_ns = 200'000;

void sleep_until(std::uint64_t t) {
    if (t > now_ns() + spin_ns) {
        const std::uint64_t wake = t - spin_ns;
        timespec ts{static_cast<time_t>(wake / 1'000'000'000u),
                    static_cast<long>(wake % 1'000'000'000u)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }
    while (now_ns() < t) {
    }
}

int scale_factor() {
    if (const char* s = std::getenv("QUENDARO_SCALE")) {
        const int v = std::atoi(s);
        if (v >= 1 && v <= 16) return v;
    }
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    // Leave room for the window's frame and title bar.
    const int by_w = (usable.w - 16) / screen_width;
    const int by_h = (usable.h - 48) / screen_height;
    const int s = by_w < by_h ? by_w : by_h;
    return s < 1 ? 1 : s;
}

void show_frame() {
    SDL_ShowCursor(w.cursor_visible ? SDL_ENABLE : SDL_DISABLE);
    void* data;
    int pitch;
    if (SDL_LockTexture(w.texture, nullptr, &data, &pitch) == 0) {
        const std::uint8_t* src = screen_pixels();
        for (int y = 0; y < screen_height; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data) + y * pitch);
            for (int x = 0; x < screen_width; ++x)
                row[x] = 0xFF000000u | palette[src[y * screen_width + x] & 0x0F];
        }
        SDL_UnlockTexture(w.texture);
    }
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
    w.dirty = false;
    w.last_frame = now_ns();
}

void show_frame_if_due() {
    if (w.dirty && now_ns() - w.last_frame >= frame_ns) show_frame();
}

void toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    w.dirty = true;
}

int clamp(int v, int hi) {
    return v < 0 ? 0 : (v > hi ? hi : v);
}

void queue_pointer(int x, int y, int buttons, bool motion) {
    pointerstate p{clamp(x, maxx), clamp(y, maxy), buttons};
    if (w.pending.empty() && motion) {
        w.pointer = p;
        return;
    }
    if (motion && w.pending_motion_last) {
        w.pending.back() = p;
        return;
    }
    w.pending.push_back(p);
    w.pending_motion_last = motion;
}

// The program reads no pointer while it waits out a pause (an animation step, the menu's
// delay), so clicks made then are not kept for later: the pointer simply takes its latest state.
void drop_pending_clicks() {
    if (w.pending.empty()) return;
    w.pointer = w.pending.back();
    w.pending.clear();
    w.pending_motion_last = false;
}

int last_buttons() {
    return w.pending.empty() ? w.pointer.buttons : w.pending.back().buttons;
}

int button_bit(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    default:
        return 0;
    }
}

// Takes every waiting event; true when any of them matters to the program.
bool pump() {
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            SDL_Quit();
            end_program(0);
        case SDL_MOUSEMOTION:
            queue_pointer(e.motion.x, e.motion.y, last_buttons(), true);
            any = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int bit = button_bit(e.button.button);
            const int b =
                e.type == SDL_MOUSEBUTTONDOWN ? last_buttons() | bit : last_buttons() & ~bit;
            queue_pointer(e.button.x, e.button.y, b, false);
            any = true;
            break;
        }
        case SDL_KEYDOWN:
            if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                (e.key.keysym.mod & KMOD_ALT)) {
                toggle_fullscreen();
            } else {
                push_key_codes(key_codes(e.key.keysym.sym, e.key.keysym.mod));
            }
            any = true;
            break;
        case SDL_TEXTINPUT:
            push_key_codes(text_codes(e.text.text));
            any = true;
            break;
        case SDL_WINDOWEVENT:
            w.dirty = true;
            break;
        default:
            break;
        }
    }
    return any;
}

// A poll that found nothing new: after enough of them the program is only waiting, so show
// what it drew and rest until an event comes.
void rest_if_idle(bool news) {
    if (news) {
        w.idle = 0;
        return;
    }
    // Once idle, the program stays idle until something happens, so each later poll rests at once.
    if (w.idle < idle_polls) {
        ++w.idle;
        return;
    }
    if (w.dirty || SDL_ShowCursor(SDL_QUERY) != (w.cursor_visible ? SDL_ENABLE : SDL_DISABLE))
        show_frame();
    SDL_WaitEventTimeout(nullptr, idle_rest_ms);
}

bool open(std::string& why) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A click that gives the window the focus is a click like any other: it must not be lost.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Only a real display will do: SDL's off-screen drivers would run the program unseen.
    if (!std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display to open the window on (") + SDL_GetError() + ")";
        return false;
    }
    const int s = scale_factor();
    w.window = SDL_CreateWindow("quendaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                screen_width * s, screen_height * s, SDL_WINDOW_RESIZABLE);
    if (w.window) w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (w.renderer) {
        SDL_RenderSetLogicalSize(w.renderer, screen_width, screen_height);
        SDL_RenderSetIntegerScale(w.renderer, SDL_TRUE);
        w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, screen_width, screen_height);
    }
    if (!w.texture) {
        why = std::string("the window cannot be made (") + SDL_GetError() + ")";
        SDL_Quit();
        return false;
    }
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    show_frame();
    return true;
}

void close() {
    SDL_DestroyTexture(w.texture);
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    SDL_Quit();
    w = window_state{};
}

void changed() {
    w.dirty = true;
    w.idle = 0;
}

bool pointer_present() {
    return true;
}

pointerstate pointer_read(bool take_input) {
    if (!take_input) return w.pointer;
    bool news = pump();
    if (!w.pending.empty()) {
        w.pointer = w.pending.front();
        w.pending.pop_front();
        if (w.pending.empty()) w.pending_motion_last = false;
        news = true;
    }
    show_frame_if_due();
    rest_if_idle(news);
    return w.pointer;
}

void pointer_show(bool visible) {
    w.cursor_visible = visible;
}

void delay(int ms) {
    const std::uint64_t end = now_ns() + static_cast<std::uint64_t>(ms) * 1'000'000u;
    // A frame that falls due is shown inside the wait, never after it, so that showing frames
    // does not lengthen the program's pace.
    for (;;) {
        pump();
        drop_pending_clicks();
        if (now_ns() >= end) return;
        show_frame_if_due();
        const std::uint64_t t = now_ns();
        if (t >= end) return;
        sleep_until(end - t > frame_ns ? t + frame_ns : end);
    }
}

void keyboard_poll() {
    const bool news = pump();
    show_frame_if_due();
    rest_if_idle(news || !keyboard_empty());
}

std::uint64_t now_ms() {
    return now_ns() / 1'000'000u;
}

void traced_text(int, int, int, const textsettings&, const std::string&) {}

void traced_clear() {}

// The window writes no files; the display goes with the process.
void finish() {}

constexpr backend window = {open,         close,        changed,      pointer_present,
                            pointer_read, pointer_show, delay,        keyboard_poll,
                            now_ms,       traced_text,  traced_clear, finish};

} // namespace

const backend& window_backend() {
    return window;
}
