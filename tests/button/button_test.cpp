// The push button: corner sorting, the exclusive hit test, the two looks, and the caller's
// drawing settings kept.
#include "button/button.h"
#include "graph/graph.h"
#include "support.h"

#include <gtest/gtest.h>

namespace {

TEST(ButtonInit, SortsTheCornersPerAxis) {
    tbutton b;
    b.init(100, 50, 20, 10);
    EXPECT_EQ(b.x1, 20);
    EXPECT_EQ(b.y1, 10);
    EXPECT_EQ(b.x2, 100);
    EXPECT_EQ(b.y2, 50);
    // Only the y values are reversed here. Swapping whole corner points would pass the first call
    // but leave y1 at 50 in this one.
    b.init(20, 50, 100, 10);
    EXPECT_EQ(b.x1, 20);
    EXPECT_EQ(b.y1, 10);
}

// A pointer position, and whether it counts as over the button spanning 195 to 445 across and 190
// to 210 down.
struct hit_case {
    const char* name;
    int x, y;
    bool over;
};

class ButtonHit : public ::testing::TestWithParam<hit_case> {};

TEST_P(ButtonHit, AllFourBoundsAreExclusive) {
    const hit_case c = GetParam();
    start_headless("move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
    tbutton b;
    b.init(195, 190, 445, 210);
    b.mouseover(); // reads the position only: the move has not happened yet
    // Reading the buttons lets the scripted move happen, so the hit test after it sees the new
    // position.
    pointer_read_buttons();
    EXPECT_EQ(b.mouseover(), c.over);
}

// Hits need 195 < x < 445 and 190 < y < 210. The two corner cases take the outermost positions
// that still hit, and each edge case puts one coordinate on a bound while the other stays well
// inside.
INSTANTIATE_TEST_SUITE_P(Menu, ButtonHit,
                         ::testing::Values(hit_case{"inside", 300, 200, true},
                                           hit_case{"just_inside", 196, 191, true},
                                           hit_case{"far_corner_inside", 444, 209, true},
                                           hit_case{"left_edge", 195, 200, false},
                                           hit_case{"right_edge", 445, 200, false},
                                           hit_case{"top_edge", 300, 190, false},
                                           hit_case{"bottom_edge", 300, 210, false},
                                           hit_case{"outside", 10, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonHitThin, TooNarrowNeverHits) {
    start_headless("move 101 100\n");
    pointer_read_buttons();
    tbutton b;
    // No whole x lies strictly between 100 and 101. The pointer's y of 100 is well within 90 to
    // 110, so x alone decides.
    b.init(100, 90, 101, 110);
    EXPECT_FALSE(b.mouseover());
    // Now x = 101 lies strictly between 100 and 102, and y = 100 fails because it equals the upper
    // bound.
    b.init(100, 100, 102, 101);
    EXPECT_FALSE(b.mouseover());
}

class ButtonLook : public ::testing::Test {
  protected:
    void SetUp() override {
        start_headless("");
        b.init(195, 190, 445, 210);
        b.setcap("Sortare prin selectia minimului");
    }
    tbutton b;
};

TEST_F(ButtonLook, NormalIsRaisedWithADarkGreyCaption) {
    b.drawnorm();
    EXPECT_EQ(GetPixel(300, 190), 15); // top
    EXPECT_EQ(GetPixel(195, 200), 15); // left
    EXPECT_EQ(GetPixel(300, 210), 8);  // bottom
    EXPECT_EQ(GetPixel(445, 200), 8);  // right
    EXPECT_EQ(GetPixel(197, 192), 7);  // face
    // The counted area stops one pixel inside the border, so the dark grey found here is the
    // caption's and not the bevel's.
    EXPECT_GT(count_color(196, 191, 444, 209, 8), 0);
    EXPECT_EQ(count_color(196, 191, 444, 209, 15), 0);
}

TEST_F(ButtonLook, PushedSwapsOnlyTheBevelAndCaptionColours) {
    b.drawnorm();
    // The pixels are copied out because drawpush paints over the same screen memory.
    std::vector<std::uint8_t> normal(screen_pixels(), screen_pixels() + 640 * 480);
    b.drawpush();
    EXPECT_EQ(GetPixel(300, 190), 8);
    EXPECT_EQ(GetPixel(300, 210), 15);
    for (int y = 191; y <= 209; ++y)
        for (int x = 196; x <= 444; ++x) {
            const int n = normal[y * 640 + x], p = GetPixel(x, y);
            // Inside the border a pixel either keeps its colour or turns from 8 to 15, so the
            // caption stays on the same pixels and the face does not change.
            EXPECT_TRUE(n == p || (n == 8 && p == 15)) << x << "," << y;
        }
    // The loop above would also pass if nothing had changed; this shows that the caption did turn
    // white.
    EXPECT_GT(count_color(196, 191, 444, 209, 15), 0);
}

TEST_F(ButtonLook, KeepsTheCallersSettings) {
    SetTextStyle(1, 0, 3);
    SetTextJustify(0, 2);
    SetFillStyle(solidfill, 15);
    // 12 is none of the colours checked on the button (7, 8 and 15), so a drawing colour left
    // behind would show.
    SetColor(12);
    b.drawnorm();
    b.drawpush();
    EXPECT_EQ(GetTextSettings(), (textsettings{1, 0, 3, 0, 2}));
    EXPECT_EQ(GetFillSettings(), (fillsettings{solidfill, 15}));
    EXPECT_EQ(GetColor(), 12);
}

} // namespace
