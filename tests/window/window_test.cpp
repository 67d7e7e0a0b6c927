// The real window under a private X server, driven with xdotool as a user would.
// GoogleTest comes before the X headers, whose macros would clash with it.
#include <gtest/gtest.h>

#include "xsession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace {

constexpr std::uint32_t cyan = 0x00AAAA, light_grey = 0xAAAAAA, dark_grey = 0x555555;

// A failed ASSERT in SetUp skips the test body, but GoogleTest still calls TearDown, so
// stop_server can receive a session that is only partly filled in.
class RealWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(start_server(s)) << "Xvfb could not be started";
        ASSERT_TRUE(start_program(s)) << "no quendaro window appeared";
        ASSERT_TRUE(wait_for_pixel(s, 5, 5, cyan, 5000)) << "the menu was not drawn";
    }
    void TearDown() override { stop_server(s); }
    xsession s;
};

TEST_F(RealWindow, ShowsTheMenuAndEndsThroughTheExitButton) {
    EXPECT_EQ(window_pixel(s, 630, 470), cyan);
    // The four buttons are 40 pixels apart: for k = 3 the points checked are (197, 312) and (300,
    // 330).
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(window_pixel(s, 197, 192 + 40 * k), light_grey);
        EXPECT_EQ(window_pixel(s, 300, 210 + 40 * k), dark_grey);
    }
    EXPECT_EQ(window_pixel(s, 502, 402), light_grey);
    // The picture is saved only when the variable is set, and a failed save does not fail the
    // test.
    if (const char* dir = std::getenv("QUENDARO_SHOTS"))
        save_window_png(s, std::string(dir) + "/window-menu.png");
    ASSERT_EQ(xdotool(s, "mousemove --window " + std::to_string(s.window) + " 540 420 click 1"), 0);
    EXPECT_EQ(wait_program(s, 5000), 0);
}

TEST_F(RealWindow, PressShowsThePushedButtonUntilTheRelease) {
    const std::string at = "mousemove --window " + std::to_string(s.window) + " 540 420";
    // Press and release are separate xdotool runs, so the held state can be observed in between.
    ASSERT_EQ(xdotool(s, at + " mousedown 1"), 0);
    EXPECT_TRUE(wait_for_pixel(s, 520, 400, dark_grey, 2000)); // the top edge turns dark
    // Here -1 is the wanted result, so a passing run spends the whole 300 ms waiting.
    EXPECT_EQ(wait_program(s, 300), -1);                       // still running while held
    ASSERT_EQ(xdotool(s, "mouseup 1"), 0);
    EXPECT_EQ(wait_program(s, 5000), 0);
}

TEST_F(RealWindow, ClosingTheWindowEndsWithZero) {
    close_window(s);
    EXPECT_EQ(wait_program(s, 5000), 0);
}

// A plain TEST, because the fixture would start the very server that has to be absent.
TEST(WindowWithoutDisplay, ReportsWhyAndEndsWithOne) {
    // Unsetting the two variables keeps the caller's environment from choosing another screen.
    // Standard error is dropped, so the message must arrive on standard output.
    const std::string cmd =
        "env -u WAYLAND_DISPLAY -u QUENDARO_VIDEO DISPLAY=:31999 '" QUENDARO_BIN "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // pclose returns a wait status, from which WEXITSTATUS takes the exit code.
    const int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(out.rfind("Graphics error: ", 0), 0u) << out;
}

} // namespace
