// The panel beside the picture in the window: when there is room for it and where it goes, what
// it writes, and that it draws inside its own place only.
#include "graph/window/sidepanel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One room and what must come of it. Both expected values hold x, y, width and height, then a
// fifth number, which for the picture is 0 where its size is no whole multiple of 640x480:
// 1440x1080 is 2.25 times. An empty expected_panel means no room for a panel.
struct place_case {
    const char* name;
    int room_w, room_h;
    picture expected_picture;
    sidepanel expected_panel;
};

class PlacePanel : public ::testing::TestWithParam<place_case> {};

// place_panel must run before p is compared, as it moves the picture it is given: fit_picture
// centres it, and a picture that gets a panel ends at x = 0. In a room of 1600x960 the picture is
// 1280 wide and 320 are spare, just a quarter; at 1599 only 319 are, so it stays centred at (1599
// - 1280) / 2 = 159.
TEST_P(PlacePanel, TakesTheRoomBesideThePictureWhenAQuarterOfItsWidthIsSpare) {
    picture p = fit_picture(GetParam().room_w, GetParam().room_h);
    EXPECT_EQ(place_panel(p, GetParam().room_w, GetParam().room_h), GetParam().expected_panel);
    EXPECT_EQ(p, GetParam().expected_picture);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, PlacePanel,
    ::testing::Values(
        place_case{
            "FullHdHasAThirdToSpare", 1920, 1080, {0, 0, 1440, 1080, 0}, {1440, 0, 480, 1080, 2}},
        place_case{"AQuarterExactly", 1600, 960, {0, 0, 1280, 960, 2}, {1280, 0, 320, 960, 1}},
        place_case{"JustShortOfAQuarter", 1599, 960, {159, 0, 1280, 960, 2}, {}},
        place_case{"ScreensShapeHasNone", 1280, 960, {0, 0, 1280, 960, 2}, {}},
        place_case{"TallRoomHasNone", 1280, 1024, {0, 32, 1280, 960, 2}, {}},
        place_case{"SmallWideRoom", 1000, 700, {34, 0, 932, 699, 0}, {}},
        place_case{"FourK", 3840, 2160, {0, 0, 2880, 2160, 0}, {2880, 0, 960, 2160, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

methodpanel at_step(int step, int line) {
    methodpanel m;
    m.text = {"Sortarea prin selectzia minimului", {"a", "  b", "c"}, {"Comparatii", "Mutari"}};
    m.step = step;
    m.line = line;
    m.count[0] = 12;
    m.count[1] = 3;
    return m;
}

std::vector<std::string> texts(const std::vector<panelline>& lines) {
    std::vector<std::string> t;
    for (const auto& l : lines) t.push_back(l.text);
    return t;
}

TEST(PanelLines, NothingOutsideALessonAndTheNameAloneBeforeItsFirstStep) {
    EXPECT_TRUE(panel_lines(methodpanel{}).empty());
    // The name is longer than a line: it goes on at the next, at a blank.
    EXPECT_EQ(texts(panel_lines(at_step(0, 0))),
              (std::vector<std::string>{"Sortarea prin selectzia", "minimului"}));
}

TEST(PanelLines, TheMethodWithItsLitLineOnABarThenTheCountersAndTheStep) {
    const std::vector<panelline> lines = panel_lines(at_step(4, 2));
    EXPECT_EQ(texts(lines),
              (std::vector<std::string>{"Sortarea prin selectzia", "minimului", "", "a", "  b", "c",
                                        "", "Comparatii: 12", "Mutari: 3", "Pasul 4"}));
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].bar != 0, i == 4) << i;
}

TEST(PanelLines, ALongLineWrapsAtBlanksAndKeepsItsIndentation) {
    methodpanel m = at_step(1, 1);
    m.text.lines = {"    daca bila din stinga e mai mare decit cea din dreapta"};
    const std::vector<panelline> lines = panel_lines(m);
    // This piece has 26 characters and "mai" would make it 30, so it goes to the next row. Only
    // the first piece keeps the four blanks; the others start at the left.
    EXPECT_EQ(lines[3].text, "    daca bila din stinga e");
    EXPECT_EQ(lines[4].text, "mai mare decit cea din");
    EXPECT_EQ(lines[5].text, "dreapta");
    for (int i = 3; i <= 5; ++i) EXPECT_NE(lines[i].bar, 0) << "a lit line is lit whole";
    for (const auto& l : lines) EXPECT_LE(l.text.size(), std::size_t(panel_columns));
}

TEST(DrawPanel, DrawsInsideItsPlaceOnlyWithTheLitLinesBar) {
    constexpr int w = 600, h = 500;
    std::uint32_t colors[16];
    for (int i = 0; i < 16; ++i) colors[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    // No palette entry can equal this, since each has 0xFF as its top byte. A pixel that still
    // holds it was not written, so the loop below finds both drawing outside the place and holes
    // left inside it.
    constexpr std::uint32_t untouched = 0x12345678u;
    std::vector<std::uint32_t> pixels(w * h, untouched);
    const sidepanel place{100, 20, 480, 460, 2};
    draw_panel(panel_lines(at_step(1, 2)), place, colors, {pixels.data(), w});
    auto at = [&](int x, int y) { return pixels[y * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= 100 && x < 580 && y >= 20 && y < 480;
            ASSERT_EQ(at(x, y) == untouched, !inside) << x << ' ' << y;
        }
    // Rows of 20 pixels from a margin of 16: the name's two, a gap, "a", then the lit "  b",
    // whose bar runs from the left margin to the right one.
    EXPECT_EQ(at(116, 20 + 16 + 4 * 20), colors[1]);
    // The bar's last pixel: 100 + 480 - 16 - 1 = 563 across, and the last of the row's 20 lines
    // down. At 564 the right margin begins.
    EXPECT_EQ(at(563, 20 + 16 + 4 * 20 + 19), colors[1]);
    EXPECT_EQ(at(564, 20 + 16 + 4 * 20), colors[0]);
    EXPECT_EQ(at(116, 20 + 16 + 3 * 20), colors[0]);
    // The name is yellow, the counters white.
    const auto row_has = [&](int y0, std::uint32_t c) {
        for (int y = y0; y < y0 + 20; ++y)
            for (int x = 100; x < 580; ++x)
                if (at(x, y) == c) return true;
        return false;
    };
    // Row 0 is the name's first. Row 7 is the first counter, after two rows of name, a gap, three
    // of the method and another gap.
    EXPECT_TRUE(row_has(20 + 16, colors[14]));
    EXPECT_TRUE(row_has(20 + 16 + 7 * 20, colors[15]));
    EXPECT_FALSE(row_has(20 + 16 + 7 * 20, colors[14]));
}

} // namespace
