// The screen fills the window at every size and in full screen, its shape kept, and clicks land
// where they are shown.
#include "real_window.h"

namespace {

// Where the screen stands in the window: the largest picture of its shape, centred.
struct shown {
    int x, y, width, height;
};

// The room's point that shows the screen's pixel (sx, sy).
void room_point(const shown& p, int sx, int sy, int& x, int& y) {
    x = p.x + (2 * sx + 1) * p.width / (2 * screen_w);
    y = p.y + (2 * sy + 1) * p.height / (2 * screen_h);
}

// The menu fills the picture: the face of "Iesire" is where it belongs, the four corners are the
// menu's cyan and the room beside the picture is black.
void expect_menu_in(xsession& s, const shown& p) {
    int x, y;
    room_point(p, 506, 420, x, y);
    ASSERT_TRUE(wait_for_pixel(s, x, y, light_grey, 5000)) << "\"Iesire\" is not in its place";
    EXPECT_EQ(window_pixel(s, p.x, p.y), cyan);
    EXPECT_EQ(window_pixel(s, p.x + p.width - 1, p.y + p.height - 1), cyan);
    EXPECT_EQ(window_pixel(s, p.x + p.width - 1, p.y), cyan);
    EXPECT_EQ(window_pixel(s, p.x, p.y + p.height - 1), cyan);
    if (p.x > 0) {
        EXPECT_EQ(window_pixel(s, p.x - 1, p.y + p.height / 2), 0u);
        EXPECT_EQ(window_pixel(s, p.x + p.width, p.y + p.height / 2), 0u);
    }
    if (p.y > 0) {
        EXPECT_EQ(window_pixel(s, p.x + p.width / 2, p.y - 1), 0u);
        EXPECT_EQ(window_pixel(s, p.x + p.width / 2, p.y + p.height), 0u);
    }
}

// A click on the middle of "Iesire" ends the program with 0.
void click_iesire(RealWindow& t, const shown& p) {
    int x, y;
    room_point(p, 540, 420, x, y);
    ASSERT_EQ(t.click(x, y), 0);
    EXPECT_EQ(wait_program(t.s, 10000), 0);
}

struct size_case {
    const char* name;
    int width, height; // the window
    shown picture;
};

class ResizedWindow : public RealWindow, public ::testing::WithParamInterface<size_case> {};

TEST_P(ResizedWindow, ShowsTheWholeScreenWithItsShapeAndTakesAClickOnIesire) {
    const size_case& c = GetParam();
    // At the screen's corner, so that all of the window stays on the screen to be read back.
    const std::string id = std::to_string(s.window);
    ASSERT_EQ(xdotool(s, "windowmove " + id + " 0 0 windowsize " + id + " " +
                             std::to_string(c.width) + " " + std::to_string(c.height)),
              0);
    ASSERT_TRUE(wait_for_size(s, c.width, c.height, 5000));
    expect_menu_in(s, c.picture);
    click_iesire(*this, c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ResizedWindow,
    ::testing::Values(size_case{"Wider1000x700", 1000, 700, {34, 0, 932, 699}},
                      size_case{"Smaller400x300", 400, 300, {0, 0, 400, 300}},
                      size_case{"TallerTwiceTheScreen", 1280, 1024, {0, 32, 1280, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealWindow, AltEnterTwiceWithoutAWindowManagerLeavesTheMenuAsItWas) {
    const xgeometry before = window_geometry(s);
    const std::vector<std::uint32_t> menu = window_pixels(s, screen_w, screen_h);
    ASSERT_FALSE(menu.empty());
    ASSERT_EQ(xdotool(s, at(5, 5) + " key alt+Return"), 0);
    ASSERT_TRUE(wait_for_size(s, 1280, 1024, 5000)) << "full screen did nothing";
    EXPECT_EQ(window_geometry(s).x, 0);
    EXPECT_EQ(window_geometry(s).y, 0);
    expect_menu_in(s, {0, 32, 1280, 960});
    ASSERT_EQ(xdotool(s, "key alt+Return"), 0);
    ASSERT_TRUE(wait_for_size(s, screen_w, screen_h, 5000)) << "the window did not come back";
    EXPECT_EQ(window_geometry(s), before);
    bool same = false;
    for (int t = 0; t < 5000 && !same; t += 50) {
        same = window_pixels(s, screen_w, screen_h) == menu;
        if (!same) usleep(50'000);
    }
    EXPECT_TRUE(same) << "the menu's pixels changed";
    click_iesire(*this, {0, 0, screen_w, screen_h});
}

class FirstWindow : public RealWindow {
  protected:
    void SetUp() override {}
};

TEST_F(FirstWindow, OnA1280x720ScreenIsLargerThanTheScreenAndWhollyOnIt) {
    ASSERT_NO_FATAL_FAILURE(open("1280x720", nullptr));
    const xgeometry g = window_geometry(s);
    EXPECT_GT(g.width, screen_w);
    EXPECT_GT(g.height, screen_h);
    EXPECT_GE(g.x, 0);
    EXPECT_GE(g.y, 0);
    EXPECT_LE(g.x + g.width, 1280);
    EXPECT_LE(g.y + g.height, 720);
    // Its shape is the screen's, so the picture fills it.
    EXPECT_EQ(g.width * 3, g.height * 4);
    expect_menu_in(s, {0, 0, g.width, g.height});
    click_iesire(*this, {0, 0, g.width, g.height});
    EXPECT_EQ(program_errors(s), "");
}

TEST_F(FirstWindow, AChosenScaleTooLargeForTheDisplayIsReducedWithOneLine) {
    ASSERT_NO_FATAL_FAILURE(open("1280x1024", "4"));
    EXPECT_EQ(window_geometry(s).width, 1280);
    EXPECT_EQ(window_geometry(s).height, 960);
    EXPECT_EQ(program_errors(s), "quendaro: scale 4 does not fit the 1280x1024 display; using 2\n");
    click_iesire(*this, {0, 0, 1280, 960});
}

} // namespace
