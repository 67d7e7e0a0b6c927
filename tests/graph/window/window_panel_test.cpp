// The panel beside the picture in the real window: in full screen on a 16:9 display it shows the
// lesson's method with its lit line, F2 hides and shows it, and the picture stays as it is.
#include "real_window.h"

#include <cstdlib>

namespace {

constexpr int room_w = 1920, room_h = 1080;
constexpr int picture_w = 1440; // 640x480 at 2.25
constexpr std::uint32_t yellow = 0xFFFF55, blue = 0x0000AA, light_red = 0xFF5555;

std::string step_title(int n) {
    return "quendaro - Pasul " + std::to_string(n) +
           " - clic sau o tasta pentru pasul urmator, Esc pentru iesire";
}

// A rectangle of the window's pixels, row by row.
std::vector<std::uint32_t> part(const std::vector<std::uint32_t>& all, int x1, int x2) {
    std::vector<std::uint32_t> p;
    for (int y = 0; y < room_h; ++y)
        p.insert(p.end(), all.begin() + y * room_w + x1, all.begin() + y * room_w + x2);
    return p;
}

int count_of(const std::vector<std::uint32_t>& pixels, std::uint32_t c) {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), c));
}

bool all_black(const std::vector<std::uint32_t>& pixels) {
    return count_of(pixels, 0) == static_cast<int>(pixels.size());
}

class FullScreenPanel : public RealWindow {
  public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open("1920x1080", "1"));
        ASSERT_EQ(xdotool(s, at(5, 5) + " key alt+Return"), 0);
        ASSERT_TRUE(wait_for_size(s, room_w, room_h, 5000)) << "full screen did nothing";
    }
    // A click on the screen's pixel (x, y), the picture standing at the room's left edge.
    std::string on(int x, int y) const {
        return at((2 * x + 1) * picture_w / (2 * screen_w), (2 * y + 1) * room_h / (2 * screen_h)) +
               " click 1 sleep 0.15 ";
    }
    // Waits until the window's pixels settle and gives them.
    std::vector<std::uint32_t> settled() {
        std::vector<std::uint32_t> last = window_pixels(s, room_w, room_h);
        for (int t = 0; t < 5000; t += 200) {
            usleep(200'000);
            std::vector<std::uint32_t> now = window_pixels(s, room_w, room_h);
            if (now == last) return now;
            last = std::move(now);
        }
        return last;
    }
};

TEST_F(FullScreenPanel, ShowsTheMethodBesideThePictureAndF2HidesAndShowsIt) {
    // The menu at the left edge and an empty panel beside it.
    ASSERT_TRUE(wait_for_pixel(s, 0, 0, cyan, 5000)) << "the picture is not at the left edge";
    ASSERT_TRUE(wait_for_pixel(s, picture_w - 1, room_h - 1, cyan, 5000)) << "no whole picture";
    EXPECT_TRUE(all_black(part(settled(), picture_w, room_w)));

    // Selection sort on 1 3 2, to its first step wait.
    std::string keys = on(320, 200) + " sleep 0.5 ";
    for (int i = 0; i < 6; ++i) keys += on(357, 239);
    keys += on(260, 275) + " sleep 0.5 ";
    for (int x : {477, 547, 512}) keys += on(x, 377) + on(582, 360) + " sleep 0.5 ";
    ASSERT_EQ(xdotool(s, keys), 0);
    ASSERT_TRUE(wait_for_title(s, step_title(1), 15000)) << "the lesson's first wait never came";
    const std::vector<std::uint32_t> with_panel = settled();
    const std::vector<std::uint32_t> panel = part(with_panel, picture_w, room_w);
    EXPECT_GT(count_of(panel, yellow), 0) << "no name";
    EXPECT_GT(count_of(panel, blue), 0) << "no lit line";
    // Rows of 20 pixels from a margin of 16: the name on two, a gap, line 1, then the lit line 2,
    // whose bar starts at the left margin.
    EXPECT_EQ(with_panel[(16 + 4 * 20 + 10) * room_w + picture_w + 16], blue);
    EXPECT_GT(count_of(part(with_panel, 0, picture_w), light_red), 0) << "no red ball";
    if (const char* dir = std::getenv("QUENDARO_SHOTS"))
        save_window_png(s, std::string(dir) + "/window-panel.png");

    // F2: no panel, and the same picture centred, the lesson still at its wait.
    ASSERT_EQ(xdotool(s, "key F2"), 0);
    ASSERT_TRUE(wait_for_pixel(s, picture_w + 16, 16 + 4 * 20 + 10, 0, 5000));
    const std::vector<std::uint32_t> hidden = settled();
    const int left = (room_w - picture_w) / 2;
    EXPECT_EQ(part(hidden, left, left + picture_w), part(with_panel, 0, picture_w));
    EXPECT_TRUE(all_black(part(hidden, 0, left)));
    EXPECT_TRUE(all_black(part(hidden, left + picture_w, room_w)));
    EXPECT_EQ(window_title(s), step_title(1));

    // F2 again: as it was.
    ASSERT_EQ(xdotool(s, "key F2"), 0);
    ASSERT_TRUE(wait_for_pixel(s, picture_w + 16, 16 + 4 * 20 + 10, blue, 5000));
    EXPECT_EQ(settled(), with_panel);

    // The next step lights the next line: the red ball is the minimum, its counts shown.
    ASSERT_EQ(xdotool(s, "key space"), 0);
    ASSERT_TRUE(wait_for_pixel(s, picture_w + 16, 16 + 7 * 20 + 10, blue, 5000))
        << "line 5 is not lit";
    EXPECT_EQ(window_pixel(s, picture_w + 16, 16 + 4 * 20 + 10), 0u);
    // Going back, the panel is as it was at the step it lands on.
    ASSERT_EQ(xdotool(s, "key ctrl+z"), 0);
    ASSERT_TRUE(wait_for_title(s, step_title(1), 10000)) << "Ctrl+Z did not go back";
    ASSERT_TRUE(wait_for_pixel(s, picture_w + 16, 16 + 4 * 20 + 10, blue, 5000));
    EXPECT_EQ(settled(), with_panel);
    ASSERT_EQ(xdotool(s, "key Escape"), 0);
    EXPECT_EQ(wait_program(s, 10000), 0);
}

} // namespace
