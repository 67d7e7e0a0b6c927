// The real window under a private X server, driven with xdotool as a user would.
#include "real_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace {

TEST_F(RealWindow, ShowsTheMenuAndEndsThroughTheExitButton) {
    EXPECT_EQ(window_pixel(s, 630, 470), cyan);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(window_pixel(s, 197, 192 + 40 * k), light_grey);
        EXPECT_EQ(window_pixel(s, 300, 210 + 40 * k), dark_grey);
    }
    EXPECT_EQ(window_pixel(s, 502, 402), light_grey);
    if (const char* dir = std::getenv("QUENDARO_SHOTS"))
        save_window_png(s, std::string(dir) + "/window-menu.png");
    ASSERT_EQ(xdotool(s, "mousemove --window " + std::to_string(s.window) + " 540 420 click 1"), 0);
    EXPECT_EQ(wait_program(s, 10000), 0);
}

TEST_F(RealWindow, PressShowsThePushedButtonUntilTheRelease) {
    const std::string at = "mousemove --window " + std::to_string(s.window) + " 540 420";
    ASSERT_EQ(xdotool(s, at + " mousedown 1"), 0);
    EXPECT_TRUE(wait_for_pixel(s, 520, 400, dark_grey, 10000)); // the top edge turns dark
    EXPECT_EQ(wait_program(s, 300), -1);                        // still running while held
    ASSERT_EQ(xdotool(s, "mouseup 1"), 0);
    EXPECT_EQ(wait_program(s, 10000), 0);
}

// A whole selection sort of the balls 3 1 2, from the menu to the end message and back.
TEST_F(RealWindow, RunsALessonToTheEndAndBackToTheMenu) {
    const std::string win = "mousemove --window " + std::to_string(s.window) + " ";
    auto click = [&](int x, int y) {
        return xdotool(s, win + std::to_string(x) + " " + std::to_string(y) + " click 1");
    };
    ASSERT_EQ(click(300, 200), 0);
    if (!wait_for_pixel(s, 205, 185, 0xFFFFFF, 10000)) {
        const std::string shot = std::filesystem::temp_directory_path() / "quendaro-no-dialog.png";
        save_window_png(s, shot);
        FAIL() << "no count dialog; the window is in " << shot;
    }
    for (int i = 0; i < 6; ++i) ASSERT_EQ(click(357, 239), 0); // "<" down to 3
    ASSERT_EQ(click(260, 275), 0);                             // OK
    ASSERT_TRUE(wait_for_pixel(s, 502, 402, light_grey, 10000)) << "no keypad";
    const int digit_keys[3][2] = {{547, 377}, {477, 377}, {512, 377}}; // 3, 1, 2
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(click(digit_keys[k][0], digit_keys[k][1]), 0);
        ASSERT_EQ(click(582, 360), 0); // OK: the ball moves to its place in the row
        // The last ball's place is cleared at once for the sorting row.
        if (k < 2) {
            ASSERT_TRUE(wait_for_pixel(s, 36 * k + 35, 40, 0xFFFFFF, 10000)) << "ball " << k + 1;
        }
    }
    ASSERT_TRUE(wait_for_pixel(s, 20 + 15, 200, 0xFF5555, 10000))
        << "the first ball did not turn red";
    bool back = false;
    for (int i = 0; i < 150 && !back; ++i) {
        ASSERT_EQ(click(10, 10), 0);
        back = wait_for_pixel(s, 5, 5, cyan, 300);
    }
    ASSERT_TRUE(back) << "the lesson did not return to the menu";
    EXPECT_TRUE(wait_for_pixel(s, 197, 192, light_grey, 10000));
    ASSERT_EQ(click(540, 420), 0);
    EXPECT_EQ(wait_program(s, 10000), 0);
}

// Without a window manager the X server would show its cross, whose hot spot is its middle;
// over the window the pointer is an arrow, pointing from its top-left corner.
TEST_F(RealWindow, ShowsAnArrowPointerAndCarriesTheIcon) {
    ASSERT_EQ(xdotool(s, at(100, 100) + " sleep 0.2"), 0);
    const xcursor arrow = pointer_picture(s);
    ASSERT_GT(arrow.width, 0);
    EXPECT_LT(arrow.xhot * 3, arrow.width);
    EXPECT_LT(arrow.yhot * 3, arrow.height);
    ASSERT_EQ(xdotool(s, "mousemove 1000 900 sleep 0.2"), 0);
    const xcursor root = pointer_picture(s);
    EXPECT_TRUE(root.xhot != arrow.xhot || root.width != arrow.width) << "the root's pointer";
    EXPECT_EQ(window_icon_sizes(s), (std::vector<std::pair<int, int>>{{64, 64}}));
}

TEST_F(RealWindow, ClosingTheWindowEndsWithZero) {
    close_window(s);
    EXPECT_EQ(wait_program(s, 10000), 0) << program_errors(s);
}

TEST(WindowWithoutDisplay, ReportsWhyAndEndsWithOne) {
    const std::string cmd =
        "env -u WAYLAND_DISPLAY -u QUENDARO_VIDEO DISPLAY=:31999 '" QUENDARO_BIN "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(out.rfind("Graphics error: ", 0), 0u) << out;
}

} // namespace
