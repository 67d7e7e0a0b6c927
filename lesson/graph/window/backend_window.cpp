// The window: SDL2 shows the framebuffer through the window's own surface (the X server's shared
// memory, no GPU renderer), drawing only what changed, at the display's pace, and supplies the
// pointer, the keyboard and a millisecond clock. The screen fills the window, and the display in
// full screen, with its shape kept (see scaling.h).
#include "graph/backend.h"
#include "graph/icon.h"
#include "graph/language.h"
#include "graph/pointerqueue.h"
#include "graph/window/keymap.h"
#include "graph/window/scaling.h"
#include "graph/window/sidepanel.h"
#include "graph/window/window_x11.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// A frame is shown at most this often; drawing in between only marks the screen as changed.
constexpr std::uint64_t frame_ns = 16'666'667;
// Polls in a row that found nothing new before the program counts as idle and may rest.
constexpr int idle_polls = 64;
// How long an idle poll rests at most; any event wakes it at once.
constexpr int idle_rest_ms = 50;
// Room left around the first window for the frame and title bar a window manager adds.
constexpr int frame_room_w = 16, frame_room_h = 48;
// The smallest window a window manager lets the user make.
constexpr int min_window_w = 160, min_window_h = 120;
constexpr int icon_size = 64;

constexpr const char* title_plain = "quendaro";
// The title at a lesson's step, one sentence for each way of going on, {step} standing for the
// step's number.
constexpr const char* title_step =
    N_("quendaro - Pasul {step} - clic sau o tasta pentru pasul urmator, Esc pentru iesire");
constexpr const char* title_step_auto = N_(
    "quendaro - Pasul {step} (automat) - clic sau o tasta pentru pasul urmator, Esc pentru iesire");

struct window_state {
    SDL_Window* window = nullptr;
    SDL_Cursor* arrow = nullptr;
    // How the screen is drawn into the window's surface, and the surface it was made for.
    scaler shown;
    // The panel beside the picture: whether F2 left it on, where it is, and what it last drew.
    bool panel_on = true;
    sidepanel panel;
    unsigned panel_drawn = 0;
    SDL_Surface* surface = nullptr;
    int surface_w = 0, surface_h = 0;
    // Pixels for a surface whose pixels are not 32 bits wide: drawn here, then converted.
    std::vector<std::uint32_t> scratch;
    bool redraw = true;   // the picture was laid out anew: draw all of it
    bool exposed = false; // the X server lost the window's pixels: put the whole surface again
    bool dirty = true;
    bool cursor_visible = false;
    // Full screen made here, by moving and sizing the window, where no window manager runs.
    bool own_fullscreen = false;
    bool maximized_before_full = false; // as the manager had the window before full screen
    SDL_Rect windowed{};
    std::uint64_t last_frame = 0;
    int idle = 0;
    pointerqueue ptr;
    waitstate state = waitstate::none;
    int step = 0; // the number of the lesson's step the program waits at
};

window_state w;

std::uint64_t now_ns() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(ts.tv_nsec);
}

// How late a sleep wakes, learnt as the program runs. A sleep ends that much (and a margin)
// early and the rest is spun, so that every wait ends on time without spinning long.
std::uint64_t wake_late_ns = 100'000;
constexpr std::uint64_t wake_margin_ns = 20'000;

void sleep_until(std::uint64_t t) {
    const std::uint64_t early = wake_late_ns + wake_margin_ns;
    if (t > now_ns() + early) {
        const std::uint64_t wake = t - early;
        timespec ts{static_cast<time_t>(wake / 1'000'000'000u),
                    static_cast<long>(wake % 1'000'000'000u)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
        const std::uint64_t late = std::min<std::uint64_t>(now_ns() - wake, 1'000'000);
        wake_late_ns = (7 * wake_late_ns + late) / 8;
    }
    while (now_ns() < t) {
    }
}

// The room the screen has: the window as the X server has it, within the surface SDL made.
void room_of(SDL_Surface* s, int& rw, int& rh) {
    if (!x_window_size(w.window, rw, rh)) SDL_GetWindowSize(w.window, &rw, &rh);
    rw = std::min(rw, s->w);
    rh = std::min(rh, s->h);
}

pixelformat format_of(const SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4) return {};
    const SDL_PixelFormat* f = s->format;
    return {f->Rshift, f->Gshift, f->Bshift, f->Amask};
}

// Lays the picture out in the window as it is now: pointer events that follow are read by it.
void lay_out() {
    SDL_Surface* s = SDL_GetWindowSurface(w.window);
    w.surface = s;
    w.redraw = true;
    if (!s) return;
    int rw, rh;
    room_of(s, rw, rh);
    picture p = fit_picture(std::max(rw, 4), std::max(rh, 3));
    w.panel = w.panel_on ? place_panel(p, rw, rh) : sidepanel{};
    w.shown = make_scaler(p, format_of(s));
    w.surface_w = s->w;
    w.surface_h = s->h;
    w.scratch.clear();
    if (s->format->BytesPerPixel != 4)
        w.scratch.assign(static_cast<std::size_t>(s->w) * s->h, 0xFF000000u);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
}

// Where the window's pixels are drawn: the surface itself, or the scratch pixels when the
// surface's are not 32 bits wide.
surface drawing_surface(SDL_Surface* s) {
    if (w.scratch.empty()) return {static_cast<std::uint32_t*>(s->pixels), s->pitch / 4};
    return {w.scratch.data(), s->w};
}

// Puts a rectangle drawn in the scratch pixels into the surface.
void convert_rect(SDL_Surface* s, const SDL_Rect& rect) {
    if (w.scratch.empty()) return;
    const std::uint32_t* from = w.scratch.data() + static_cast<std::size_t>(rect.y) * s->w + rect.x;
    auto* to = static_cast<std::uint8_t*>(s->pixels) + rect.y * s->pitch +
               rect.x * s->format->BytesPerPixel;
    SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_ARGB8888, from, s->w * 4, s->format->format,
                      to, s->pitch);
}

// Draws the screen's rectangle into the surface; gives the surface's rectangle drawn.
SDL_Rect draw_rect(SDL_Surface* s, const screenrect& r) {
    const screenrect d = scale_rect(w.shown, screen_pixels(), r, drawing_surface(s));
    const SDL_Rect rect{d.x1, d.y1, d.x2 - d.x1 + 1, d.y2 - d.y1 + 1};
    convert_rect(s, rect);
    return rect;
}

// The panel shows something other than what it last drew.
bool panel_due() {
    return w.panel.width > 0 && GetMethodPanel().shown != w.panel_drawn;
}

SDL_Rect draw_side_panel(SDL_Surface* s) {
    const methodpanel& m = GetMethodPanel();
    draw_panel(panel_lines(m), w.panel, w.shown.colors, drawing_surface(s));
    w.panel_drawn = m.shown;
    const SDL_Rect rect{w.panel.x, w.panel.y, w.panel.width, w.panel.height};
    convert_rect(s, rect);
    return rect;
}

void show_frame() {
    SDL_ShowCursor(w.cursor_visible ? SDL_ENABLE : SDL_DISABLE);
    w.dirty = false;
    w.last_frame = now_ns();
    SDL_Surface* s = SDL_GetWindowSurface(w.window);
    if (!s) return;
    if (s != w.surface || s->w != w.surface_w || s->h != w.surface_h) lay_out();
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    const changedrects changed = screen_take_changed();
    std::vector<SDL_Rect> rects;
    if (w.redraw) {
        draw_rect(s, {0, 0, maxx, maxy});
        if (w.panel.width > 0) draw_side_panel(s);
    } else {
        for (int i = 0; i < changed.count; ++i) rects.push_back(draw_rect(s, changed.rect[i]));
        if (panel_due()) rects.push_back(draw_side_panel(s));
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (w.redraw || w.exposed)
        SDL_UpdateWindowSurface(w.window);
    else if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(w.window, rects.data(), static_cast<int>(rects.size()));
    w.redraw = w.exposed = false;
}

void show_frame_if_due() {
    if ((w.dirty || panel_due()) && now_ns() - w.last_frame >= frame_ns) show_frame();
}

// The first window: a chosen scale as it is when it fits the display, else the largest that
// does, centred on the display; without one, as large as fits the desktop's room with the
// screen's shape kept. Where the window manager reports the frame it adds, the window with its
// frame is centred in that room; elsewhere room is left for a frame of a usual size. False when
// a window manager runs that has not reported its frame yet.
bool place_first_window() {
    SDL_Rect bounds{0, 0, screen_width, screen_height};
    SDL_GetDisplayBounds(0, &bounds);
    if (const int chosen = GetDisplay().scale) {
        int s = chosen;
        while (s > 1 && (screen_width * s > bounds.w || screen_height * s > bounds.h)) --s;
        if (s != chosen)
            std::fprintf(stderr, "quendaro: scale %d does not fit the %dx%d display; using %d\n",
                         chosen, bounds.w, bounds.h, s);
        SDL_SetWindowSize(w.window, screen_width * s, screen_height * s);
        SDL_SetWindowPosition(w.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return true;
    }
    SDL_Rect usable = bounds;
    SDL_GetDisplayUsableBounds(0, &usable);
    frameextents frame;
    const bool framed = x_frame_extents(w.window, frame);
    const int room_w = framed ? frame.left + frame.right : frame_room_w;
    const int room_h = framed ? frame.top + frame.bottom : frame_room_h;
    const picture p = fit_picture(std::max(usable.w - room_w, min_window_w),
                                  std::max(usable.h - room_h, min_window_h));
    SDL_SetWindowSize(w.window, p.width, p.height);
    // The manager puts the frame's outer corner where the window is asked to go.
    if (framed)
        SDL_SetWindowPosition(w.window, usable.x + (usable.w - room_w - p.width) / 2,
                              usable.y + (usable.h - room_h - p.height) / 2);
    else
        SDL_SetWindowPosition(w.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return framed || !x_window_manager(w.window);
}

// Full screen by the window manager where one runs; elsewhere the window itself covers its
// display and later goes back to where it was. Either way the picture follows the window's
// real size, so a request that nobody carries out changes nothing.
void toggle_fullscreen() {
    if (w.own_fullscreen) {
        SDL_SetWindowSize(w.window, w.windowed.w, w.windowed.h);
        SDL_SetWindowPosition(w.window, w.windowed.x, w.windowed.y);
        w.own_fullscreen = false;
    } else if (int rw, rh; x_window_size(w.window, rw, rh) && !x_window_manager(w.window)) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w.window)), &bounds) != 0)
            return;
        SDL_GetWindowPosition(w.window, &w.windowed.x, &w.windowed.y);
        SDL_GetWindowSize(w.window, &w.windowed.w, &w.windowed.h);
        SDL_SetWindowPosition(w.window, bounds.x, bounds.y);
        SDL_SetWindowSize(w.window, bounds.w, bounds.h);
        SDL_RaiseWindow(w.window);
        w.own_fullscreen = true;
    } else {
        // The manager's own state of the window, maximised say, comes back with it.
        const Uint32 flags = SDL_GetWindowFlags(w.window);
        const bool full = flags & SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (!full) w.maximized_before_full = flags & SDL_WINDOW_MAXIMIZED;
        SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (full && w.maximized_before_full) SDL_MaximizeWindow(w.window);
    }
    lay_out();
    w.dirty = true;
}

void queue_pointer(int x, int y, int buttons, bool motion) {
    pointerstate p{0, 0, buttons};
    room_to_screen(w.shown.p, x, y, p.x, p.y);
    pointer_add(w.ptr, p, motion);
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

void window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        lay_out();
        w.dirty = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        w.exposed = w.dirty = true;
        break;
    default:
        break;
    }
}

// The title says what the program waits for, and at a lesson's step which one it is.
void show_title() {
    std::string title = title_plain;
    if (w.state == waitstate::step) {
        title = tr(GetAuto() ? title_step_auto : title_step);
        const std::size_t at = title.find("{step}");
        if (at != std::string::npos) title.replace(at, 6, std::to_string(w.step));
    }
    SDL_SetWindowTitle(w.window, title.c_str());
}

// Keys for the window rather than the program: Ctrl+Z goes back a step, F5 turns playing on
// its own on and off, F2 hides and shows the panel beside the picture.
bool taken_by_the_window(const SDL_Keysym& k) {
    const bool ctrl_only = (k.mod & KMOD_CTRL) && !(k.mod & (KMOD_ALT | KMOD_SHIFT | KMOD_GUI));
    const bool plain = !(k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT | KMOD_GUI));
    if (k.sym == SDLK_z && ctrl_only) {
        request_back();
        return true;
    }
    if (k.sym == SDLK_F5 && plain) {
        SetAuto(!GetAuto());
        show_title();
        return true;
    }
    if (k.sym == SDLK_F2 && plain) {
        w.panel_on = !w.panel_on;
        lay_out();
        w.dirty = true;
        return true;
    }
    return false;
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
            queue_pointer(e.motion.x, e.motion.y, pointer_last_buttons(w.ptr), true);
            any = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int bit = button_bit(e.button.button);
            // The program reads the right button as not pressed: a right click goes back a step.
            if (bit == 2 && e.type == SDL_MOUSEBUTTONDOWN) request_back();
            const int b = e.type == SDL_MOUSEBUTTONDOWN ? pointer_last_buttons(w.ptr) | bit
                                                        : pointer_last_buttons(w.ptr) & ~bit;
            queue_pointer(e.button.x, e.button.y, b, false);
            any = true;
            break;
        }
        case SDL_KEYDOWN:
            if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                (e.key.keysym.mod & KMOD_ALT)) {
                toggle_fullscreen();
            } else if (!taken_by_the_window(e.key.keysym)) {
                push_key_codes(key_codes(e.key.keysym.sym, e.key.keysym.mod));
            }
            any = true;
            break;
        case SDL_TEXTINPUT:
            push_key_codes(text_codes(e.text.text));
            any = true;
            break;
        case SDL_WINDOWEVENT:
            window_event(e.window);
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
    if (w.dirty || panel_due() ||
        SDL_ShowCursor(SDL_QUERY) != (w.cursor_visible ? SDL_ENABLE : SDL_DISABLE))
        show_frame();
    if (!x_wait_for_input(w.window, idle_rest_ms)) SDL_WaitEventTimeout(nullptr, idle_rest_ms);
}

void set_icon() {
    iconimage icon = icon_image(icon_size);
    if (icon.size == 0) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.argb.data(), icon.size, icon.size, 32,
                                                        icon.size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(w.window, s);
    SDL_FreeSurface(s);
}

bool open(std::string& why) {
    // A click that gives the window the focus is a click like any other: it must not be lost.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Only a real display will do: SDL's off-screen drivers would run the program unseen.
    if (!std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display to open the window on (") + SDL_GetError() + ")";
        return false;
    }
    // On X the window's own surface is the server's shared memory, without a GPU renderer,
    // which on machines without a GPU runs in software at many times the cost. Other displays
    // have no such surface and keep the display library's own way.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w.window =
        SDL_CreateWindow(title_plain, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width,
                         screen_height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!w.window || !SDL_GetWindowSurface(w.window)) {
        why = std::string("the window cannot be made (") + SDL_GetError() + ")";
        SDL_Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(w.window, min_window_w, min_window_h);
    const bool placed = place_first_window();
    SDL_ShowWindow(w.window);
    // A manager that does not tell a window its frame before it is shown does once it frames it.
    if (!placed) place_first_window();
    set_icon();
    // Without a window manager the X server would show its own cross over the window.
    w.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (w.arrow) SDL_SetCursor(w.arrow);
    lay_out();
    if (GetDisplay().fullscreen) toggle_fullscreen();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    show_frame();
    return true;
}

void close() {
    SDL_DestroyWindow(w.window);
    if (w.arrow) SDL_FreeCursor(w.arrow);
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
    if (!take_input) return w.ptr.current;
    bool news = pump();
    if (pointer_take(w.ptr)) news = true;
    show_frame_if_due();
    rest_if_idle(news);
    return w.ptr.current;
}

void pointer_show(bool visible) {
    w.cursor_visible = visible;
}

void delay(std::uint64_t us) {
    const std::uint64_t end = now_ns() + us * 1'000u;
    // A frame that falls due is shown inside the wait, never after it, so that showing frames
    // does not lengthen the program's pace; the wait wakes when the frame falls due.
    for (;;) {
        pump();
        if (!pointer_presses_kept()) pointer_drop(w.ptr);
        if (now_ns() >= end) return;
        show_frame_if_due();
        const std::uint64_t t = now_ns();
        if (t >= end) return;
        const std::uint64_t due = w.dirty ? w.last_frame + frame_ns : t + frame_ns;
        sleep_until(std::min(end, std::max(due, t)));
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

// The title says what the program waits for, once the screen it waits on is shown; a choice
// it no longer waits for takes no clicks.
void wait_changed(waitstate state) {
    if (w.dirty || panel_due()) show_frame();
    w.state = state;
    // At a step, the title waits for the step's number, which comes as the wait begins.
    if (state != waitstate::step) show_title();
    if (state != waitstate::choice) pointer_drop(w.ptr);
}

void wait_began(int step, bool) {
    w.step = step;
    show_title();
}

void idle(std::uint64_t) {}

// The window writes no files; the display goes with the process.
void finish() {}

constexpr backend window = {open,         close,        changed,      pointer_present,
                            pointer_read, pointer_show, delay,        keyboard_poll,
                            now_ms,       traced_text,  traced_clear, wait_changed,
                            wait_began,   idle,         finish};

} // namespace

const backend& window_backend() {
    return window;
}
