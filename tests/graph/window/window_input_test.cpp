// Input in the real window: keypad clicks made while a ball flies, a lesson's wait and its title,
// the numeric keypad's keys without NumLock, and going back a step.
#include "real_window.h"

#include "graph/palette.h"
#include "support.h"

namespace {

const std::string step_title =
    "quendaro - Pasul 1 - clic sau o tasta pentru pasul urmator, Esc pentru iesire";
constexpr std::uint32_t light_green = 0x55FF55;

// The balls keyed in, each followed by OK.
constexpr int numbers[] = {4, 7, 2, 9, 6};
constexpr int count = 5;

struct point {
    int x, y;
};

point digit_key(int d) {
    if (d == 0) return {512, 412};
    return {477 + 35 * ((d - 1) % 3), 377 - 35 * ((d - 1) / 3)};
}
constexpr point ok_key{582, 360};

// The selection sort lesson on five balls as the headless screen draws it at its first wait.
std::vector<std::uint32_t> first_wait_of_five() {
    std::string script = "click 300 200\n";
    for (int i = 0; i < 9 - count; ++i) script += "click 357 239\n"; // "<" from 9 down to 5
    script += "click 260 275\n";
    for (int n : numbers) {
        const point d = digit_key(n);
        script += "click " + std::to_string(d.x) + " " + std::to_string(d.y) + "\n";
        script += "click " + std::to_string(ok_key.x) + " " + std::to_string(ok_key.y) + "\n";
    }
    script += "snap first-wait.png\n";
    const run_result r = run_quendaro(script);
    const std::vector<std::uint8_t> indices = read_snapshot(r.dir + "/first-wait.png");
    std::vector<std::uint32_t> rgb;
    for (std::uint8_t i : indices) rgb.push_back(palette[i]);
    return rgb;
}

class LessonWindow : public RealWindow {
  public:
    // From the menu to the keypad of the selection sort lesson with five balls.
    void open_keypad() {
        ASSERT_EQ(click(300, 200), 0);
        ASSERT_TRUE(wait_for_pixel(s, 205, 185, 0xFFFFFF, 10000)) << "no count dialog";
        std::string less;
        for (int i = 0; i < 9 - count; ++i) less += at(357, 239) + " click 1 sleep 0.1 ";
        ASSERT_EQ(xdotool(s, less + at(260, 275) + " click 1"), 0);
        ASSERT_TRUE(wait_for_pixel(s, 502, 402, light_grey, 10000)) << "no keypad";
    }
    // Keys in the balls with a digit, OK, digit, ... pace_ms apart, in one go as a quick hand
    // would, and waits for the lesson's first wait.
    void key_in_balls(int pace_ms) {
        const std::string pause = " sleep " + std::to_string(pace_ms / 1000.0) + " ";
        std::string keys;
        for (int n : numbers) {
            const point d = digit_key(n);
            keys += at(d.x, d.y) + " click 1" + pause;
            keys += at(ok_key.x, ok_key.y) + " click 1" + pause;
        }
        ASSERT_EQ(xdotool(s, keys), 0);
        ASSERT_TRUE(wait_for_title(s, step_title, 15000)) << "the lesson's first wait never came";
    }
};

TEST_F(LessonWindow, DigitsKeyed150msApartAllReachTheirBalls) {
    const std::vector<std::uint32_t> expected = first_wait_of_five();
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(screen_w * screen_h));
    ASSERT_NO_FATAL_FAILURE(open_keypad());
    ASSERT_NO_FATAL_FAILURE(key_in_balls(150));
    bool same = false;
    for (int t = 0; t < 5000 && !same; t += 50) {
        same = window_pixels(s, screen_w, screen_h) == expected;
        if (!same) usleep(50'000);
    }
    if (!same) save_window_png(s, "/tmp/quendaro-keyed-balls.png");
    EXPECT_TRUE(same) << "the row differs from balls 4 7 2 9 6; see /tmp/quendaro-keyed-balls.png";
}

TEST_F(LessonWindow, AtAWaitTheTitleTellsHowToGoOnAndAKeypadArrowWithoutNumLockDoes) {
    EXPECT_EQ(window_title(s), "quendaro");
    ASSERT_NO_FATAL_FAILURE(open_keypad());
    EXPECT_EQ(window_title(s), "quendaro");
    ASSERT_NO_FATAL_FAILURE(key_in_balls(150));
    // The smallest ball after the red first one, 2 in the third place, turns green next.
    const int third_x = 36 * 3 - 16 + 15;
    EXPECT_EQ(window_pixel(s, third_x, 200), 0xFFFFFFu);
    ASSERT_EQ(xdotool(s, at(5, 5) + " key KP_Left"), 0);
    EXPECT_TRUE(wait_for_pixel(s, third_x, 200, light_green, 5000)) << "the wait did not end";
}

std::string step_title_of(int n) {
    return "quendaro - Pasul " + std::to_string(n) +
           " - clic sau o tasta pentru pasul urmator, Esc pentru iesire";
}

// A right click and Ctrl+Z each take the lesson from its second step back to its first, the
// screen as it was there.
TEST_F(LessonWindow, ARightClickAndCtrlZGoBackAStep) {
    const std::vector<std::uint32_t> expected = first_wait_of_five();
    ASSERT_NO_FATAL_FAILURE(open_keypad());
    ASSERT_NO_FATAL_FAILURE(key_in_balls(150));
    for (const char* back : {" click 3", " key ctrl+z"}) {
        ASSERT_EQ(xdotool(s, at(5, 5) + " click 1"), 0);
        ASSERT_TRUE(wait_for_title(s, step_title_of(2), 10000)) << back;
        ASSERT_EQ(xdotool(s, at(5, 5) + back), 0);
        ASSERT_TRUE(wait_for_title(s, step_title_of(1), 10000)) << back << " did not go back";
        bool same = false;
        for (int t = 0; t < 5000 && !same; t += 50) {
            same = window_pixels(s, screen_w, screen_h) == expected;
            if (!same) usleep(50'000);
        }
        if (!same) save_window_png(s, "/tmp/quendaro-back.png");
        EXPECT_TRUE(same) << back << ": not the first step's screen; see /tmp/quendaro-back.png";
    }
}

} // namespace
