// How the window's keys become the program's key codes.
#include "graph/window/keymap.h"

#include <gtest/gtest.h>

namespace {

using codes = std::vector<std::uint8_t>;

// One key press and the bytes it should give. An empty list means the key itself gives nothing,
// one byte is a plain code, and a leading 0 marks an extended key told apart by the second byte.
struct key_case {
    const char* name;
    SDL_Keycode sym;
    Uint16 mod;
    codes expected;
};

class KeyCodes : public ::testing::TestWithParam<key_case> {};

// Whole vectors are compared, so a missing, extra or misplaced byte fails as a wrong one does.
TEST_P(KeyCodes, AreTheProgramsCodes) {
    const key_case& c = GetParam();
    EXPECT_EQ(key_codes(c.sym, c.mod), c.expected);
}

// Num Lock and Shift cancel each other on the keypad: SDLK_KP_4 gives {0, 75} with neither or
// both, and nothing with just one, when the digit comes as text. The arrow key SDLK_LEFT gives {0,
// 75} even with Num Lock on. The lambda turns each name into a test name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodes,
    ::testing::Values(key_case{"Escape", SDLK_ESCAPE, KMOD_NONE, {27}},
                      key_case{"Enter", SDLK_RETURN, KMOD_NONE, {13}},
                      key_case{"KeypadEnter", SDLK_KP_ENTER, KMOD_NONE, {13}},
                      key_case{"Backspace", SDLK_BACKSPACE, KMOD_NONE, {8}},
                      key_case{"Tab", SDLK_TAB, KMOD_NONE, {9}},
                      key_case{"F1IsExtended", SDLK_F1, KMOD_NONE, {0, 59}},
                      key_case{"F12IsExtended", SDLK_F12, KMOD_NONE, {0, 134}},
                      key_case{"UpIsExtended", SDLK_UP, KMOD_NONE, {0, 72}},
                      key_case{"DeleteIsExtended", SDLK_DELETE, KMOD_NONE, {0, 83}},
                      key_case{"ControlLetter", SDLK_c, KMOD_LCTRL, {3}},
                      key_case{"PlainLetterComesAsText", SDLK_a, KMOD_NONE, {}},
                      key_case{"ShiftIsNothing", SDLK_LSHIFT, KMOD_NONE, {}},
                      key_case{"KeypadHomeWithoutNumLock", SDLK_KP_7, KMOD_NONE, {0, 71}},
                      key_case{"KeypadUpWithoutNumLock", SDLK_KP_8, KMOD_NONE, {0, 72}},
                      key_case{"KeypadPageUpWithoutNumLock", SDLK_KP_9, KMOD_NONE, {0, 73}},
                      key_case{"KeypadLeftWithoutNumLock", SDLK_KP_4, KMOD_NONE, {0, 75}},
                      key_case{"KeypadCentreWithoutNumLock", SDLK_KP_5, KMOD_NONE, {0, 76}},
                      key_case{"KeypadRightWithoutNumLock", SDLK_KP_6, KMOD_NONE, {0, 77}},
                      key_case{"KeypadEndWithoutNumLock", SDLK_KP_1, KMOD_NONE, {0, 79}},
                      key_case{"KeypadDownWithoutNumLock", SDLK_KP_2, KMOD_NONE, {0, 80}},
                      key_case{"KeypadPageDownWithoutNumLock", SDLK_KP_3, KMOD_NONE, {0, 81}},
                      key_case{"KeypadInsertWithoutNumLock", SDLK_KP_0, KMOD_NONE, {0, 82}},
                      key_case{"KeypadDeleteWithoutNumLock", SDLK_KP_PERIOD, KMOD_NONE, {0, 83}},
                      key_case{"KeypadShiftedComesAsText", SDLK_KP_4, KMOD_LSHIFT, {}},
                      key_case{"KeypadShiftedWithNumLockIsGrey",
                               SDLK_KP_4,
                               static_cast<Uint16>(KMOD_NUM | KMOD_LSHIFT),
                               {0, 75}},
                      key_case{"KeypadDigitWithNumLockComesAsText", SDLK_KP_4, KMOD_NUM, {}},
                      key_case{"KeypadPointWithNumLockComesAsText", SDLK_KP_PERIOD, KMOD_NUM, {}},
                      key_case{"GreyArrowWithNumLockStaysExtended", SDLK_LEFT, KMOD_NUM, {0, 75}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextCodes, AsciiAndTheLatinLettersOfCodePage437) {
    // The parentheses around the list keep the macro from taking its commas as argument
    // separators.
    EXPECT_EQ(text_codes("a Z9"), (codes{'a', ' ', 'Z', '9'}));
    // The input is UTF-8, so the two bytes C3 A9 become the single code 130, and C3 BC becomes
    // 129.
    EXPECT_EQ(text_codes("\xC3\xA9\xC3\xBC"), (codes{130, 129})); // é ü
    // A character without a code yields no byte at all, not a substitute such as a question mark.
    EXPECT_EQ(text_codes("\xC8\x99"), codes{});                   // ș has no code
    EXPECT_EQ(text_codes("\xE2\x82\xAC"), codes{});               // € neither
}

} // namespace
