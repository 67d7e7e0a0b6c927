// The count dialogs driven by clicks: the counts after n clicks at each limit, Cancel, a press
// dragged off, clicks beside the buttons, the redraw of a count, and the settings left behind.
#include "dialogs.h"
#include "graph/graph.h"
#include "support.h"
#include "toolkit_support.h"

#include <gtest/gtest.h>

namespace {

// Button centres of readnumber.
const std::string less = click(357, 239), great = click(377, 239);
const std::string ok = click(260, 275), cancel = click(380, 275);
// Button centres of readnumber1.
const std::string less0 = click(357, 219), great0 = click(377, 219);
const std::string less1 = click(357, 249), great1 = click(377, 249);
const std::string ok1 = click(235, 280), cancel1 = click(355, 280);

std::string times(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// The settings every lesson has in force when it calls a dialog.
void lesson_settings() {
    SetTextStyle(1, 0, 4);
    SetTextJustify(0, 2);
    SetFillStyle(solidfill, 3);
    SetColor(0);
}

// The (colour, text) pairs drawn at a reference point, in order.
std::vector<std::pair<int, std::string>> texts_at(int x, int y) {
    std::vector<std::pair<int, std::string>> r;
    for (const drawn& d : drawn_at(x, y)) r.push_back({d.color, d.s});
    return r;
}

// A count field as it looks when drawn afresh: black, with the count in white at its centre.
std::vector<std::uint8_t> fresh_field(int x1, int y1, int value) {
    SetFillStyle(solidfill, 0);
    Bar(x1, y1, x1 + 40, y1 + 20);
    SetTextStyle(0, 0, 1);
    SetTextJustify(1, 1);
    SetColor(15);
    OutTextXY(x1 + 20, y1 + 10, std::to_string(value));
    return region(x1, y1, x1 + 40, y1 + 20);
}

struct count_case {
    const char* name;
    std::string script;
    int result;
};

// Cases print as their names in the test listing.
void PrintTo(const count_case& c, std::ostream* os) {
    *os << c.name;
}

class ReadNumber : public ::testing::TestWithParam<count_case> {};

TEST_P(ReadNumber, GivesTheCountShownInItsField) {
    const count_case c = GetParam();
    start_traced(c.script);
    lesson_settings();
    EXPECT_EQ(readnumber(3, 17), c.result);
    EXPECT_TRUE(pointer_kept());
    EXPECT_EQ(GetTextSettings(), (textsettings{0, 0, 1, 1, 1}));
    EXPECT_EQ(GetFillSettings(), (fillsettings{solidfill, 0}));
    EXPECT_EQ(GetColor(), 15);
    // The field shows the last count, drawn in white, on black alone.
    const auto texts = texts_at(320, 240);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), std::make_pair(15, std::string("9")));
    EXPECT_EQ(texts.back().first, 15);
    const int shown = std::stoi(texts.back().second);
    if (c.result != -1) {
        EXPECT_EQ(shown, c.result);
    }
    const auto field = region(300, 230, 340, 250);
    EXPECT_EQ(field, fresh_field(300, 230, shown));
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ReadNumber,
    ::testing::Values(count_case{"ok_at_once", ok, 9},
                      count_case{"six_down_to_the_lowest", times(less, 6) + ok, 3},
                      count_case{"down_past_the_lowest", times(less, 9) + ok, 3},
                      count_case{"eight_up_to_the_highest", times(great, 8) + ok, 17},
                      count_case{"up_past_the_highest", times(great, 12) + ok, 17},
                      count_case{"up_and_down", times(great, 3) + times(less, 5) + ok, 7},
                      count_case{"cancel_whatever_is_shown", times(great, 2) + cancel, -1},
                      count_case{"press_dragged_off_counts_once",
                                 "move 357 239\npress\nmove 100 100\nrelease\n" + ok, 8},
                      count_case{"held_press_counts_once",
                                 "move 377 239\npress\nmove 378 240\nmove 376 238\nrelease\n" + ok,
                                 10},
                      count_case{"clicks_beside_the_buttons_do_nothing",
                                 click(210, 190) + click(320, 240) + click(367, 239) +
                                     click(365, 239) + click(350, 240) + click(290, 275) + ok,
                                 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadNumberDraw, BoxPromptAndRedrawAtALimit) {
    start_traced(times(less, 7) + ok);
    lesson_settings();
    ASSERT_EQ(readnumber(3, 17), 3);
    EXPECT_EQ(GetPixel(200, 180), 7);
    EXPECT_EQ(GetPixel(440, 300), 7);
    EXPECT_EQ(GetPixel(210, 190), 15);
    // The prompt keeps the caller's justification.
    EXPECT_EQ(drawn_at(220, 200),
              (std::vector<drawn>{{0, 220, 200, 0, 0, 1, 0, 2, "Introdu nr. de elemente:"}}));
    // Each click wipes the old count by drawing it again in black; at the limit too.
    std::vector<std::pair<int, std::string>> expected = {{15, "9"}};
    for (int v = 8; v >= 3; --v) {
        expected.push_back({0, std::to_string(v + 1)});
        expected.push_back({15, std::to_string(v)});
    }
    expected.push_back({0, "3"});
    expected.push_back({15, "3"});
    EXPECT_EQ(texts_at(320, 240), expected);
}

TEST(ReadNumberKeys, KeysTypedMeanwhileStayInTheBuffer) {
    start_traced("type 27 32\n" + ok);
    EXPECT_EQ(readnumber(3, 17), 9);
    ASSERT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 27);
    EXPECT_EQ(ReadKey(), 32);
}

struct counts_case {
    const char* name;
    std::string script;
    int value, value1;
};

// Cases print as their names in the test listing.
void PrintTo(const counts_case& c, std::ostream* os) {
    *os << c.name;
}

class ReadNumber1 : public ::testing::TestWithParam<counts_case> {};

TEST_P(ReadNumber1, GivesBothCountsNeverAboveTheCommonLimit) {
    const counts_case c = GetParam();
    start_traced(c.script);
    lesson_settings();
    int value = 0, value1 = 0;
    readnumber1(2, 17, value, value1);
    EXPECT_TRUE(pointer_kept());
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(value1, c.value1);
    EXPECT_EQ(GetTextSettings(), (textsettings{0, 0, 1, 1, 1}));
    EXPECT_EQ(GetFillSettings(), (fillsettings{solidfill, 0}));
    EXPECT_EQ(GetColor(), 15);
    if (c.value == -1) return;
    // Each field, wiped with full blocks at every click, shows its count alone.
    const auto first = region(300, 210, 340, 230);
    const auto second = region(300, 240, 340, 260);
    EXPECT_EQ(first, fresh_field(300, 210, c.value));
    EXPECT_EQ(second, fresh_field(300, 240, c.value1));
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ReadNumber1,
    ::testing::Values(
        counts_case{"ok_at_once", ok1, 5, 5},
        counts_case{"seven_up_to_the_common_limit", times(great0, 7) + ok1, 12, 5},
        counts_case{"up_past_the_common_limit", times(great0, 9) + ok1, 12, 5},
        counts_case{"second_down_lets_the_first_rise",
                    times(great0, 8) + times(less1, 4) + times(great0, 4) + ok1, 15, 2},
        counts_case{"second_up_to_the_common_limit", times(great1, 14) + ok1, 5, 12},
        counts_case{"both_down_to_the_lowest", times(less0, 5) + times(less1, 6) + ok1, 2, 2},
        counts_case{"cancel_gives_minus_one_in_both", times(great0, 3) + cancel1, -1, -1},
        counts_case{"press_dragged_off_counts_once",
                    "move 377 249\npress\nmove 500 50\nrelease\n" + ok1, 5, 6},
        counts_case{"clicks_beside_the_buttons_do_nothing",
                    click(160, 190) + click(320, 220) + click(367, 249) + click(377, 235) +
                        click(265, 280) + ok1,
                    5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadNumber1Draw, BoxLabelsAndTheFullBlockWipe) {
    start_traced(great0 + great1 + ok1);
    lesson_settings();
    int value = 0, value1 = 0;
    readnumber1(2, 17, value, value1);
    EXPECT_EQ(GetPixel(150, 180), 7);
    EXPECT_EQ(GetPixel(440, 305), 7);
    EXPECT_EQ(GetPixel(160, 300), 15);
    for (const auto& [x, y, s] :
         {std::tuple{195, 193, "Introdu nr. de elemente:"}, std::tuple{200, 217, "Primul shir:"},
          std::tuple{177, 247, "Al doilea shir:"}})
        EXPECT_EQ(drawn_at(x, y), (std::vector<drawn>{{0, x, y, 0, 0, 1, 0, 2, s}}));
    const std::string blocks(4, '\xDB');
    using shown_text = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(texts_at(320, 220), (shown_text{{15, "5"}, {0, blocks}, {15, "6"}}));
    EXPECT_EQ(texts_at(320, 250), (shown_text{{15, "5"}, {0, blocks}, {15, "6"}}));
}

} // namespace
