// The message panel and the wait: lines at their places in the caller's settings, the panel
// cleared to black, and waitkm ended by one click or one burst of keys, Escape ending the
// program.
#include "graph/graph.h"
#include "panel.h"
#include "support.h"
#include "toolkit_support.h"

#include <gtest/gtest.h>

namespace {

class Panel : public ::testing::Test {
  protected:
    void SetUp() override {
        start_traced("");
        SetTextStyle(1, 0, 3);
        SetTextJustify(0, 2);
    }
};

TEST_F(Panel, MessageWritesTwoLinesInItsColourWhichStays) {
    message("Prima linie", "A doua linie", 10);
    message1("Unu", "", "Trei", 12);
    const std::vector<drawn> expected = {{0, 20, 300, 10, 1, 3, 0, 2, "Prima linie"},
                                         {0, 20, 330, 10, 1, 3, 0, 2, "A doua linie"},
                                         {0, 20, 300, 12, 1, 3, 0, 2, "Unu"},
                                         {0, 20, 330, 12, 1, 3, 0, 2, ""},
                                         {0, 20, 360, 12, 1, 3, 0, 2, "Trei"}};
    EXPECT_EQ(drawn_texts(), expected);
    EXPECT_TRUE(pointer_kept());
    EXPECT_EQ(GetColor(), 12);
    EXPECT_EQ(GetTextSettings(), (textsettings{1, 0, 3, 0, 2}));
}

TEST_F(Panel, MessageOverMessageDrawsOverTheOldLines) {
    message("abc", "", 15);
    const auto first = screen_copy();
    message("xyz", "", 15);
    const auto both = screen_copy();
    erasetext();
    message("xyz", "", 15);
    const auto second = screen_copy();
    for (std::size_t i = 0; i < both.size(); ++i)
        ASSERT_EQ(both[i], first[i] | second[i]) << "pixel " << i;
}

TEST_F(Panel, EraseTextBlacksOutThePanelOnly) {
    SetFillStyle(solidfill, 15);
    Bar(0, 0, maxx, maxy);
    SetColor(14);
    erasetext();
    EXPECT_TRUE(pointer_kept());
    EXPECT_EQ(count_color(0, 300, maxx, maxy, 0), screen_width * 180);
    EXPECT_EQ(count_color(0, 0, maxx, 299, 15), screen_width * 300);
    EXPECT_EQ(GetFillSettings(), (fillsettings{solidfill, 0}));
    EXPECT_EQ(GetColor(), 14);
    EXPECT_EQ(GetTextSettings(), (textsettings{1, 0, 3, 0, 2}));
}

struct wait_case {
    const char* name;
    std::string script;
    int x, y; // where the pointer is when the wait is over
};

// Cases print as their names in the test listing.
void PrintTo(const wait_case& c, std::ostream* os) {
    *os << c.name;
}

class WaitReturns : public ::testing::TestWithParam<wait_case> {};

// The script's last line is never taken: the wait is over before it.
TEST_P(WaitReturns, EndsOnceAndLeavesNoKeyNorHeldButton) {
    const wait_case c = GetParam();
    start_traced(c.script + "move 1 1\n");
    waitkm();
    EXPECT_TRUE(pointer_kept());
    EXPECT_FALSE(KeyPressed());
    const pointerstate p = pointer_read_position();
    EXPECT_EQ(p.buttons & 1, 0);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitReturns,
    ::testing::Values(wait_case{"click", "click 100 100\n", 100, 100},
                      wait_case{"held_button_waits_for_the_release",
                                "move 10 10\npress\nmove 20 20\nmove 30 30\nrelease\n", 30, 30},
                      wait_case{"one_key", "move 5 5\nkey 32\n", 5, 5},
                      wait_case{"keys_typed_ahead_all_read", "type 97 98 27 99\nmove 5 5\n", 5, 5},
                      wait_case{"extended_key", "move 5 5\nkey 0 59\n", 5, 5},
                      wait_case{"extended_key_with_second_code_27", "move 5 5\nkey 0 27\n", 5, 5},
                      wait_case{"click_and_key_together", "move 7 7\npress\ntype 32\nrelease\n", 7,
                                7},
                      wait_case{"right_button_alone_does_not_end_it",
                                "move 9 9\nrpress\nrrelease\nmove 8 8\nkey 13\n", 8, 8}),
    [](const auto& info) { return std::string(info.param.name); });

struct escape_case {
    const char* name;
    std::string script;
};

// Cases print as their names in the test listing.
void PrintTo(const escape_case& c, std::ostream* os) {
    *os << c.name;
}

class WaitEscape : public ::testing::TestWithParam<escape_case> {};

TEST_P(WaitEscape, EndsTheProgramWithZero) {
    EXPECT_EXIT(
        {
            start_traced(GetParam().script);
            waitkm();
            std::exit(5);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitEscape,
    ::testing::Values(escape_case{"escape", "key 27\n"},
                      escape_case{"escape_first_of_keys_typed_ahead", "type 27 97 98\n"},
                      escape_case{"escape_during_a_held_click", "press\ntype 27\nrelease\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaitkmAgain, KeysAfterTheFirstNeverReachTheNextWait) {
    // An Escape behind another key is discarded by the first wait; the second wait then ends
    // on the click alone.
    start_traced("type 32 27\nmove 3 3\nclick 4 4\nmove 1 1\n");
    waitkm();
    ASSERT_FALSE(KeyPressed());
    waitkm();
    EXPECT_EQ(pointer_read_position().x, 4);
}

} // namespace
