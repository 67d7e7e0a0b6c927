// The ball keypad driven by clicks: the digit, sign and "del" sequences shown in the preview
// box, OK carrying each ball to its place in the row, CANCEL leaving everything as it stands.
#include "graph/graph.h"
#include "keypad.h"
#include "support.h"
#include "toolkit_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Key centres.
std::string digit(int d) {
    if (d == 0) return click(512, 412);
    const int row = (d - 1) / 3, col = (d - 1) % 3;
    return click(477 + 35 * col, 377 - 35 * row);
}
const std::string sign = click(477, 412), del = click(547, 412);
const std::string ok = click(582, 360), cancel = click(530, 447);

std::string keyed(const std::string& keys) {
    std::string s;
    for (char k : keys) {
        if (k == '-')
            s += sign;
        else if (k == 'd')
            s += del;
        else if (k == 'k')
            s += ok;
        else if (k == 'c')
            s += cancel;
        else
            s += digit(k - '0');
    }
    return s;
}

// The numbers the preview ball showed, in order: each white text at its centre.
std::vector<int> shown_in_preview() {
    std::vector<int> r;
    for (const drawn& d : drawn_at(436, 306))
        if (d.color == 15) r.push_back(std::stoi(d.s));
    return r;
}

struct keys_case {
    const char* name;
    std::string keys; // digits, '-' the sign key, 'd' del, 'k' OK, 'c' CANCEL
    std::vector<int> shown;
    int nr;
};

// Cases print as their names in the test listing.
void PrintTo(const keys_case& c, std::ostream* os) {
    *os << c.name;
}

class KeypadKeys : public ::testing::TestWithParam<keys_case> {};

TEST_P(KeypadKeys, ShowEachNumberAndOkTakesTheLast) {
    const keys_case c = GetParam();
    start_traced(keyed(c.keys + "k"));
    sbile a;
    ASSERT_TRUE(readbile(a, 1, 40));
    EXPECT_TRUE(pointer_kept());
    EXPECT_EQ(shown_in_preview(), c.shown);
    EXPECT_EQ(a[1].getnr(), c.nr);
    EXPECT_EQ(a[1].getx(), 20);
    EXPECT_EQ(a[1].gety(), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, KeypadKeys,
    ::testing::Values(keys_case{"two_digits", "42", {0, 4, 42}, 42},
                      keys_case{
                          "sign_first_and_a_third_digit_ignored", "-735", {0, 0, -7, -73}, -73},
                      keys_case{"sign_twice", "9--1", {0, 9, -9, 9, 91}, 91},
                      keys_case{"del_keeps_the_sign", "-5d3", {0, 0, -5, 0, -3}, -3},
                      keys_case{"ok_at_once", "", {0}, 0},
                      keys_case{"del_of_nothing", "d", {0, 0}, 0},
                      keys_case{"del_both_digits", "12dd7", {0, 1, 12, 1, 0, 7}, 7},
                      keys_case{"third_digit_after_del", "99d5", {0, 9, 99, 9, 95}, 95},
                      keys_case{"lowest", "-99", {0, 0, -9, -99}, -99},
                      keys_case{"leading_zero", "07", {0, 0, 7}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Keypad, FramesInTheCallersColourAndNoSettingChanged) {
    start_traced("");
    SetTextStyle(1, 0, 3);
    SetTextJustify(0, 2);
    SetFillStyle(solidfill, 3);
    SetColor(14);
    sbile a;
    EXPECT_TRUE(readbile(a, 0, 40)); // no ball asked for: the keypad only
    EXPECT_EQ(GetPixel(455, 285), 14);
    EXPECT_EQ(GetPixel(605, 470), 14);
    EXPECT_EQ(GetPixel(415, 300), 14);
    EXPECT_EQ(GetPixel(435, 325), 14);
    EXPECT_EQ(GetPixel(500, 450), 7); // the CANCEL key's face
    EXPECT_EQ(GetTextSettings(), (textsettings{1, 0, 3, 0, 2}));
    EXPECT_EQ(GetFillSettings(), (fillsettings{solidfill, 3}));
    EXPECT_EQ(GetColor(), 14);
}

TEST(Keypad, OkCarriesEachBallToItsPlaceInTheRow) {
    start_traced(keyed("4k-12k"));
    SetColor(15);
    sbile a;
    ASSERT_TRUE(readbile(a, 2, 70));
    EXPECT_EQ(a[1].getnr(), 4);
    EXPECT_EQ(a[2].getnr(), -12);
    EXPECT_EQ(a[2].getx(), 56);
    EXPECT_EQ(a[2].gety(), 70);
    // The moved pictures stand exactly where draw puts them: erased that way, the row and the
    // preview box are black again.
    EXPECT_GT(count_color(0, 50, 100, 90, 15), 0);
    a[1].drawcolor(0);
    a[2].drawcolor(0);
    EXPECT_EQ(count_color(0, 0, maxx, 284, 0), screen_width * 285);
    EXPECT_EQ(count_color(416, 286, 454, 324, 0), 39 * 39);
}

TEST(Keypad, FirstBallTakes207StepsAtTheLessonsPause) {
    start_traced(keyed("kk"));
    setpauza(2);
    sbile a;
    ASSERT_TRUE(readbile(a, 2, 40));
    // From the OK key raised again to the next ball shown, only the move's waits pass.
    const auto ok_caption = drawn_at(584, 358); // drawn normal, then pushed and normal per OK
    const auto preview = drawn_at(436, 306);
    ASSERT_EQ(ok_caption.size(), 5u);
    ASSERT_EQ(preview.size(), 2u);
    EXPECT_EQ(preview[1].t - ok_caption[2].t, 207 * 2);
}

TEST(Keypad, CancelOnTheThirdOfFiveLeavesTheScreenAndTheLaterBalls) {
    const std::string dir = scratch_dir();
    start_traced(keyed("1k2k3") + "snap " + dir + "/before.png\n" + keyed("c"));
    sbile a;
    for (int k = 4; k <= 5; ++k) {
        a[k].setxy(k, 2 * k);
        a[k].setnr(70 + k);
    }
    EXPECT_FALSE(readbile(a, 5, 40));
    EXPECT_TRUE(pointer_kept());
    EXPECT_EQ(screen_copy(), read_snapshot(dir + "/before.png"));
    EXPECT_EQ(a[1].getx(), 20);
    EXPECT_EQ(a[2].getx(), 56);
    EXPECT_EQ(a[3].getx(), 435);
    EXPECT_EQ(a[3].gety(), 305);
    EXPECT_EQ(a[3].getnr(), 3);
    for (int k = 4; k <= 5; ++k) {
        EXPECT_EQ(a[k].getx(), k);
        EXPECT_EQ(a[k].gety(), 2 * k);
        EXPECT_EQ(a[k].getnr(), 70 + k);
    }
    // The two placed balls and the third in the preview box.
    a[1].drawcolor(0);
    a[2].drawcolor(0);
    EXPECT_EQ(count_color(0, 0, maxx, 284, 0), screen_width * 285);
    EXPECT_GT(count_color(416, 286, 454, 324, 15), 0);
}

TEST(Keypad, MoreThanARowHoldsKeysInTwentyBalls) {
    start_traced(keyed(std::string(20, 'k')));
    sbile a;
    EXPECT_TRUE(readbile(a, 25, 40));
    EXPECT_EQ(a[20].getx(), 36 * 20 - 16);
    EXPECT_EQ(a[0].getx(), 0);
}

} // namespace
