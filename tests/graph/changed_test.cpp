// The changed rectangles the screen keeps for the backends: every pixel drawn lies in one of
// them, they stay few, and an animation step gives one small rectangle per ball.
#include "graph/backend.h"
#include "graph/graph.h"
#include "support.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::vector<std::uint8_t> screen_now() {
    return {screen_pixels(), screen_pixels() + screen_width * screen_height};
}

bool inside(const changedrects& c, int x, int y) {
    for (int i = 0; i < c.count; ++i)
        if (x >= c.rect[i].x1 && x <= c.rect[i].x2 && y >= c.rect[i].y1 && y <= c.rect[i].y2)
            return true;
    return false;
}

class Changed : public ::testing::Test {
  protected:
    void SetUp() override {
        start_headless("");
        screen_take_changed();
    }
};

TEST_F(Changed, TheWholeScreenAfterASetUpAndAClearAndNothingOnceTaken) {
    start_headless("");
    changedrects c = screen_take_changed();
    ASSERT_EQ(c.count, 1);
    EXPECT_EQ(c.rect[0], (screenrect{0, 0, maxx, maxy}));
    EXPECT_EQ(screen_take_changed().count, 0);
    ClearDevice();
    c = screen_take_changed();
    ASSERT_EQ(c.count, 1);
    EXPECT_EQ(c.rect[0], (screenrect{0, 0, maxx, maxy}));
    SetColor(15);
    Line(10, 10, 10, 10);
    c = screen_take_changed();
    ASSERT_EQ(c.count, 1);
    EXPECT_EQ(c.rect[0], (screenrect{10, 10, 10, 10}));
}

// Many primitives in random places, off the edges too, in rounds: each round's rectangles hold
// every pixel that changed, within the screen and never more than the backends can take.
TEST_F(Changed, HoldEveryPixelDrawnByEveryPrimitive) {
    std::mt19937 gen(7);
    auto coord = [&](int hi) { return static_cast<int>(gen() % (hi + 81)) - 40; };
    std::vector<std::uint8_t> picture(ImageSize(0, 0, 32, 32));
    for (int round = 0; round < 200; ++round) {
        const std::vector<std::uint8_t> before = screen_now();
        for (int k = 0; k < 1 + round % 12; ++k) {
            SetColor(static_cast<int>(gen() % 16));
            SetFillStyle(solidfill, static_cast<int>(gen() % 16));
            switch (gen() % 6) {
            case 0:
                Bar(coord(maxx), coord(maxy), coord(maxx), coord(maxy));
                break;
            case 1:
                Line(coord(maxx), coord(maxy), coord(maxx), coord(maxy));
                break;
            case 2:
                Circle(coord(maxx), coord(maxy), 15);
                break;
            case 3:
                OutTextXY(coord(maxx), coord(maxy), "Se interschimba");
                break;
            case 4: {
                const int x = coord(maxx), y = coord(maxy);
                GetImage(x, y, x + 32, y + 32, picture.data());
                PutImage(coord(maxx), coord(maxy), picture.data(), gen() % 2 ? xorput : copyput);
                break;
            }
            default:
                PutPixel(coord(maxx), coord(maxy), static_cast<int>(gen() % 16));
                break;
            }
        }
        const changedrects c = screen_take_changed();
        ASSERT_LE(c.count, max_changed);
        for (int i = 0; i < c.count; ++i) {
            ASSERT_LE(c.rect[i].x1, c.rect[i].x2);
            ASSERT_LE(c.rect[i].y1, c.rect[i].y2);
            ASSERT_GE(c.rect[i].x1, 0);
            ASSERT_GE(c.rect[i].y1, 0);
            ASSERT_LE(c.rect[i].x2, maxx);
            ASSERT_LE(c.rect[i].y2, maxy);
        }
        const std::vector<std::uint8_t> after = screen_now();
        for (int y = 0; y <= maxy; ++y)
            for (int x = 0; x <= maxx; ++x)
                if (before[y * screen_width + x] != after[y * screen_width + x]) {
                    ASSERT_TRUE(inside(c, x, y)) << "round " << round << " at " << x << "," << y;
                }
    }
}

// Two steps of an exchange of neighbours, as a frame holds them: the two balls' squares stay
// apart, one small rectangle each, and nothing between them is drawn again.
TEST_F(Changed, AnExchangeStepGivesOneSmallRectanglePerBall) {
    SetColor(15);
    Circle(40, 200, 15);
    Circle(76, 200, 15);
    std::vector<std::uint8_t> a(ImageSize(24, 184, 56, 216)), b(a.size());
    GetImage(24, 184, 56, 216, a.data());
    GetImage(60, 184, 92, 216, b.data());
    screen_take_changed();
    // The offsets of the balls' squares at the first steps of the arcs: mostly up and down.
    const int steps[3][2] = {{0, 0}, {0, 2}, {1, 3}};
    for (int i = 0; i < 2; ++i) {
        const int dx0 = steps[i][0], dy0 = steps[i][1], dx1 = steps[i + 1][0],
                  dy1 = steps[i + 1][1];
        PutImage(60 - dx0, 184 - dy0, b.data(), xorput);
        PutImage(24 + dx0, 184 + dy0, a.data(), xorput);
        PutImage(60 - dx1, 184 - dy1, b.data(), xorput);
        PutImage(24 + dx1, 184 + dy1, a.data(), xorput);
    }
    const changedrects c = screen_take_changed();
    ASSERT_EQ(c.count, 2);
    for (const screenrect& r : {screenrect{24, 184, 57, 219}, screenrect{59, 181, 92, 216}})
        EXPECT_TRUE(c.rect[0] == r || c.rect[1] == r) << r.x1 << "," << r.y1;
}

} // namespace
