#include "graph/window/keymap.h"
#include "graph/backend.h"

namespace {

struct extended {
    SDL_Keycode sym;
    std::uint8_t scan;
};

// Scan codes of the PC keyboard for the keys that report as extended.
constexpr extended extended_keys[] = {
    {SDLK_F1, 59},     {SDLK_F2, 60},     {SDLK_F3, 61},   {SDLK_F4, 62},   {SDLK_F5, 63},
    {SDLK_F6, 64},     {SDLK_F7, 65},     {SDLK_F8, 66},   {SDLK_F9, 67},   {SDLK_F10, 68},
    {SDLK_F11, 133},   {SDLK_F12, 134},   {SDLK_HOME, 71}, {SDLK_UP, 72},   {SDLK_PAGEUP, 73},
    {SDLK_LEFT, 75},   {SDLK_RIGHT, 77},  {SDLK_END, 79},  {SDLK_DOWN, 80}, {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
};

// Latin-1 letters that code page 437 also has, with their codes there.
struct latin {
    std::uint32_t unicode;
    std::uint8_t code;
};

constexpr latin cp437_letters[] = {
    {0xC7, 128}, {0xFC, 129}, {0xE9, 130}, {0xE2, 131}, {0xE4, 132}, {0xE0, 133}, {0xE5, 134},
    {0xE7, 135}, {0xEA, 136}, {0xEB, 137}, {0xE8, 138}, {0xEF, 139}, {0xEE, 140}, {0xEC, 141},
    {0xC4, 142}, {0xC5, 143}, {0xC9, 144}, {0xE6, 145}, {0xC6, 146}, {0xF4, 147}, {0xF6, 148},
    {0xF2, 149}, {0xFB, 150}, {0xF9, 151}, {0xFF, 152}, {0xD6, 153}, {0xDC, 154}, {0xA2, 155},
    {0xA3, 156}, {0xA5, 157}, {0xE1, 160}, {0xED, 161}, {0xF3, 162}, {0xFA, 163}, {0xF1, 164},
    {0xD1, 165}, {0xBF, 168}, {0xA1, 173}, {0xAB, 174}, {0xBB, 175}, {0xDF, 225}, {0xB1, 241},
    {0xF7, 246}, {0xB0, 248}, {0xB7, 250}, {0xB2, 253}, {0xA0, 255},
};

// The keys of the numeric pad without NumLock are the grey keys they are marked with; its
// centre key, 5, has a scan code of its own.
constexpr extended numpad_keys[] = {
    {SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73},      {SDLK_KP_4, 75},
    {SDLK_KP_5, 76}, {SDLK_KP_6, 77}, {SDLK_KP_1, 79},      {SDLK_KP_2, 80},
    {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

} // namespace

std::vector<std::uint8_t> key_codes(SDL_Keycode sym, Uint16 mod) {
    switch (sym) {
    case SDLK_ESCAPE:
        return {27};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return {13};
    case SDLK_BACKSPACE:
        return {8};
    case SDLK_TAB:
        return {9};
    default:
        break;
    }
    for (const auto& k : extended_keys)
        if (k.sym == sym) return {0, k.scan};
    // With NumLock, or with Shift held without it, the pad types its digits, which arrive
    // as text.
    const bool digits = ((mod & KMOD_NUM) != 0) != ((mod & KMOD_SHIFT) != 0);
    if (!digits)
        for (const auto& k : numpad_keys)
            if (k.sym == sym) return {0, k.scan};
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z)
        return {static_cast<std::uint8_t>(sym - SDLK_a + 1)};
    return {};
}

std::vector<std::uint8_t> text_codes(const char* utf8) {
    std::vector<std::uint8_t> codes;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        std::uint32_t u;
        int extra;
        if (*p < 0x80) {
            u = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            u = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            u = *p & 0x0F;
            extra = 2;
        } else {
            u = *p & 0x07;
            extra = 3;
        }
        ++p;
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) u = (u << 6) | (*p & 0x3F);
        if (u >= 32 && u < 127) {
            codes.push_back(static_cast<std::uint8_t>(u));
            continue;
        }
        for (const auto& l : cp437_letters)
            if (l.unicode == u) codes.push_back(l.code);
    }
    return codes;
}

void push_key_codes(const std::vector<std::uint8_t>& codes) {
    for (auto c : codes) keyboard_push(c);
}
