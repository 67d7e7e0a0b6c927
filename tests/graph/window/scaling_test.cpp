// How the screen fills a window: the picture's place and size, the screen pixel under a point of
// the window, and the pixels drawn at whole and other scales, in full or by changed rectangles.
#include "graph/graph.h"
#include "graph/palette.h"
#include "graph/window/scaling.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct fit_case {
    const char* name;
    int room_w, room_h;
    picture expected;
};

class FitPicture : public ::testing::TestWithParam<fit_case> {};

TEST_P(FitPicture, IsTheLargestOfTheScreensShapeCentred) {
    EXPECT_EQ(fit_picture(GetParam().room_w, GetParam().room_h), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, FitPicture,
    ::testing::Values(fit_case{"TheScreensOwnSize", 640, 480, {0, 0, 640, 480, 1}},
                      fit_case{"TwiceIsWhole", 1280, 960, {0, 0, 1280, 960, 2}},
                      fit_case{"TallRoomHasBandsAboveAndBelow", 1280, 1024, {0, 32, 1280, 960, 2}},
                      fit_case{"WideRoomHasBandsBeside", 1280, 720, {160, 0, 960, 720, 0}},
                      fit_case{"FullHd", 1920, 1080, {240, 0, 1440, 1080, 0}},
                      fit_case{"OddRoomKeepsTheShapeExactly", 1000, 700, {34, 0, 932, 699, 0}},
                      fit_case{"SmallerThanTheScreen", 400, 300, {0, 0, 400, 300, 0}},
                      fit_case{"JustShortOfTwice", 1279, 959, {1, 1, 1276, 957, 0}},
                      fit_case{"FourAndAHalf", 3840, 2160, {480, 0, 2880, 2160, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A room-sized surface of 0xRRGGBB pixels, filled with a colour the scaler never writes.
struct room {
    explicit room(const picture& p) : width(p.x * 2 + p.width), height(p.y * 2 + p.height) {
        pixels.assign(static_cast<std::size_t>(width) * height, 0x12345678u);
    }
    surface out() { return {pixels.data(), width}; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int width, height;
    std::vector<std::uint32_t> pixels;
};

constexpr pixelformat rgb{16, 8, 0, 0};

std::vector<std::uint8_t> random_screen(unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> s(screen_width * screen_height);
    for (auto& p : s) p = static_cast<std::uint8_t>(gen() % 16);
    return s;
}

constexpr screenrect whole_screen{0, 0, maxx, maxy};

TEST(Scaling, WholeScaleRepeatsEachPixelAndLeavesTheBandsAlone) {
    const picture p = fit_picture(1280, 1024);
    const std::vector<std::uint8_t> screen = random_screen(1);
    room r(p);
    scale_rect(make_scaler(p, rgb), screen.data(), whole_screen, r.out());
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const bool inside = y >= p.y && y < p.y + p.height;
            const std::uint32_t expected =
                inside ? palette[screen[(y - p.y) / 2 * screen_width + x / 2]] : 0x12345678u;
            ASSERT_EQ(r.at(x, y), expected) << x << "," << y;
        }
}

TEST(Scaling, OneColourStaysExactlyItselfAtEverySize) {
    const std::vector<std::uint8_t> screen(screen_width * screen_height, 3);
    for (const auto& [w, h] : {std::pair{1000, 700}, {400, 300}, {960, 720}, {1276, 957}}) {
        const picture p = fit_picture(w, h);
        room r(p);
        scale_rect(make_scaler(p, rgb), screen.data(), whole_screen, r.out());
        for (int y = p.y; y < p.y + p.height; ++y)
            for (int x = p.x; x < p.x + p.width; ++x)
                ASSERT_EQ(r.at(x, y), palette[3]) << w << "x" << h << " at " << x << "," << y;
    }
}

// At one and a half, a screen pixel covers one picture pixel whole and halves of its
// neighbours: it stays sharp, blended over one pixel at its edges only.
TEST(Scaling, ANonWholeScaleBlendsOnlyThePixelsAtAnEdge) {
    std::vector<std::uint8_t> screen(screen_width * screen_height, 0);
    screen[51 * screen_width + 101] = 15;
    const picture p{0, 0, 960, 720, 0};
    room r(p);
    scale_rect(make_scaler(p, rgb), screen.data(), whole_screen, r.out());
    // The pixel covers [151.5, 153) across and [76.5, 78) down.
    EXPECT_EQ(r.at(152, 77), 0xFFFFFFu);
    EXPECT_EQ(r.at(151, 77), 0x808080u);
    EXPECT_EQ(r.at(152, 76), 0x808080u);
    EXPECT_EQ(r.at(151, 76), 0x404040u);
    int lit = 0;
    for (std::uint32_t px : r.pixels) lit += px != 0;
    EXPECT_EQ(lit, 4);
}

TEST(Scaling, TheSurfacesPixelFormatIsFollowed) {
    const std::vector<std::uint8_t> screen(screen_width * screen_height, 12); // FF5555
    for (const picture& p : {picture{0, 0, 640, 480, 1}, picture{0, 0, 400, 300, 0}}) {
        room r(p);
        scale_rect(make_scaler(p, {0, 8, 16, 0xFF000000u}), screen.data(), whole_screen, r.out());
        EXPECT_EQ(r.at(10, 10), 0xFF5555FFu);
    }
}

// Drawing only a changed rectangle gives the picture a full drawing of the new screen gives, and
// touches nothing beyond the rectangle it reports.
TEST(Scaling, AChangedRectangleDrawnAloneMatchesTheWholeDrawing) {
    for (const auto& [w, h] : {std::pair{1280, 960}, {1000, 700}, {400, 300}, {1920, 1080}}) {
        const picture p = fit_picture(w, h);
        const scaler s = make_scaler(p, rgb);
        std::vector<std::uint8_t> screen = random_screen(2);
        room partial(p);
        scale_rect(s, screen.data(), whole_screen, partial.out());
        const std::vector<std::uint32_t> before = partial.pixels;
        const screenrect changed{101, 37, 133, 69};
        const std::vector<std::uint8_t> other = random_screen(3);
        for (int y = changed.y1; y <= changed.y2; ++y)
            for (int x = changed.x1; x <= changed.x2; ++x)
                screen[y * screen_width + x] = other[y * screen_width + x];
        const screenrect drawn = scale_rect(s, screen.data(), changed, partial.out());
        room whole(p);
        scale_rect(s, screen.data(), whole_screen, whole.out());
        EXPECT_EQ(partial.pixels, whole.pixels) << w << "x" << h;
        for (int y = 0; y < partial.height; ++y)
            for (int x = 0; x < partial.width; ++x) {
                const bool in = x >= drawn.x1 && x <= drawn.x2 && y >= drawn.y1 && y <= drawn.y2;
                if (!in) {
                    ASSERT_EQ(partial.at(x, y), before[y * partial.width + x]) << x << "," << y;
                }
            }
    }
}

// A click lands where it is shown: on a screen of black and white, every picture pixel that
// shows one of them unblended maps back to a screen pixel of that colour, and the room beside
// the picture to the nearest edge.
TEST(Scaling, APointOfTheRoomMapsToTheScreenPixelShownThere) {
    std::vector<std::uint8_t> screen = random_screen(4);
    for (auto& px : screen) px = px < 8 ? 0 : 15;
    for (const auto& [w, h] : {std::pair{1280, 1024}, {1000, 700}, {400, 300}, {1280, 720}}) {
        const picture p = fit_picture(w, h);
        room r(p);
        scale_rect(make_scaler(p, rgb), screen.data(), whole_screen, r.out());
        for (int y = p.y; y < p.y + p.height; ++y)
            for (int x = p.x; x < p.x + p.width; ++x) {
                int sx, sy;
                room_to_screen(p, x, y, sx, sy);
                ASSERT_TRUE(sx >= 0 && sx <= maxx && sy >= 0 && sy <= maxy);
                const std::uint32_t shown = r.at(x, y);
                if (shown == 0 || shown == 0xFFFFFF) {
                    ASSERT_EQ(palette[screen[sy * screen_width + sx]], shown) << x << "," << y;
                }
            }
        int sx, sy;
        room_to_screen(p, 0, 0, sx, sy);
        EXPECT_EQ(sx + sy, 0);
        room_to_screen(p, r.width - 1, r.height - 1, sx, sy);
        EXPECT_EQ(sx, maxx);
        EXPECT_EQ(sy, maxy);
    }
}

} // namespace
