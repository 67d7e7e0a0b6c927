// The ball: drawn on exactly the same pixels every time, so that a redraw recolours it and
// colour 0 erases it; its setters never touch the screen; the caller's settings are kept.
#include "bile/bile.h"
#include "graph/graph.h"
#include "support.h"
#include "toolkit_support.h"

#include <gtest/gtest.h>

namespace {

// The parameter is the number written on the ball. The values listed below give texts of one to
// four characters, with and without a minus sign.
class BallNumber : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { start_traced(""); }
};

TEST_P(BallNumber, ColourZeroOnBlackLeavesNoPixel) {
    bila b = ball(100, 200, GetParam());
    b.draw();
    // The box reaches 16 pixels each way from the centre (100, 200). Without this check, a draw
    // that painted nothing would pass the erase test below.
    EXPECT_GT(count_color(84, 184, 116, 216, 15), 0);
    b.drawcolor(0);
    EXPECT_EQ(count_color(0, 0, maxx, maxy, 0), screen_width * screen_height);
}

TEST_P(BallNumber, WhiteRedWhiteLeavesExactlyTheWhiteBall) {
    const auto white = screen_of({{300, 100, GetParam(), 15}});
    // screen_of leaves its picture on the screen, so the empty list clears it before the ball
    // under test is drawn.
    screen_of({});
    bila b = ball(300, 100, GetParam());
    b.draw();
    b.drawcolor(12);
    EXPECT_EQ(count_color(0, 0, maxx, maxy, 15), 0); // red covers every white pixel
    b.draw();
    EXPECT_EQ(screen_copy(), white);
}

TEST_P(BallNumber, NumberIsCentredOnePixelRightAndBelowTheCentre) {
    bila b = ball(200, 150, GetParam());
    b.drawcolor(10);
    const std::string s = std::to_string(GetParam());
    ASSERT_EQ(drawn_texts().size(), 1u);
    EXPECT_EQ(drawn_texts()[0], (drawn{0, 201, 151, 10, 0, 1, 1, 1, s}));
    // The whole text, minus sign included, lies in its box centred on (201, 151).
    SetTextStyle(0, 0, 1);
    // Sizes are measured in the text style set just above, so that call must come first. Halves
    // are cut to whole pixels: a width of 16 would give columns 193 to 208.
    const int w = TextWidth(s), h = TextHeight(s);
    const int left = 201 - w / 2, top = 151 - h / 2;
    int inside = 0;
    for (int y = 136; y <= 164; ++y)
        for (int x = 186; x <= 214; ++x) {
            const int dx = x - 200, dy = y - 150;
            // Only pixels less than 13 from the ball's centre count, which leaves out anything
            // drawn in colour 10 farther out. Offset (12, 4) gives 160 and is checked; (12, 5)
            // gives 169 and is skipped.
            if (dx * dx + dy * dy >= 13 * 13 || GetPixel(x, y) != 10) continue;
            ++inside;
            EXPECT_TRUE(x >= left && x < left + w && y >= top && y < top + h) << x << "," << y;
        }
    // With no pixel found, the loop above would pass without having checked anything.
    EXPECT_GT(inside, 0);
}

INSTANTIATE_TEST_SUITE_P(Numbers, BallNumber, ::testing::Values(0, 7, -7, 42, -73, 99, 127, -128),
                         [](const auto& info) {
                             const int v = info.param;
                             // Test names may not hold a minus sign, so -128 is listed as
                             // minus128.
                             return (v < 0 ? "minus" : "") + std::to_string(v < 0 ? -v : v);
                         });

TEST(Ball, SettersNeverTouchTheScreen) {
    start_traced("");
    bila b = ball(100, 100, 7);
    b.draw();
    const auto seven = screen_copy();
    b.setnr(1);
    b.setxy(300, 300);
    EXPECT_EQ(screen_copy(), seven);
    EXPECT_EQ(b.getnr(), 1);
    EXPECT_EQ(b.getx(), 300);
    EXPECT_EQ(b.gety(), 300);
    // The next draw is a second ball at the new place; the old picture stays.
    b.draw();
    // The copy has to be taken first, because screen_of draws its own picture on the same screen.
    const auto two = screen_copy();
    EXPECT_EQ(two, screen_of({{100, 100, 7, 15}, {300, 300, 1, 15}}));
}

TEST(Ball, NewNumberWithoutErasingIsWrittenOverTheOld) {
    start_traced("");
    const auto one = screen_of({{100, 100, 1, 15}});
    const auto eight = screen_of({{100, 100, 8, 15}});
    bila b = ball(100, 100, 1);
    b.draw();
    b.setnr(8);
    b.draw();
    const auto both = screen_copy();
    // With only 0 and 15 on the screen, the bitwise or is the union of the two pictures. A draw
    // that cleared its background would lose the pixels that only the 1 has.
    for (std::size_t i = 0; i < both.size(); ++i)
        ASSERT_EQ(both[i], (one[i] | eight[i])) << "pixel " << i;
}

TEST(Ball, DrawingKeepsTheCallersSettingsAndThePointer) {
    start_traced("");
    SetTextStyle(1, 0, 3);
    SetTextJustify(0, 2);
    SetFillStyle(solidfill, 15);
    // 12 is neither 15 nor 3, the colours drawn below, so a drawing colour left behind by either
    // call would show.
    SetColor(12);
    bila b = ball(100, 100, -5);
    b.draw();
    b.drawcolor(3);
    EXPECT_TRUE(pointer_kept());
    EXPECT_EQ(GetTextSettings(), (textsettings{1, 0, 3, 0, 2}));
    EXPECT_EQ(GetFillSettings(), (fillsettings{solidfill, 15}));
    EXPECT_EQ(GetColor(), 12);
    EXPECT_EQ(b.getx(), 100);
    EXPECT_EQ(b.gety(), 100);
    EXPECT_EQ(b.getnr(), -5);
}

} // namespace
