// The merge lesson, driven from the menu as a student would, against its script.
#include "lesson_script.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using script = std::vector<std::string>;

// The title, both prompts, the two rows shown sorted, and the first explanation.
script stage(const std::vector<int>& a, const std::vector<int>& b) {
    // Both rows must be given already sorted, since nothing is sorted here and the lesson shows
    // them that way whatever the order of entry. Places count from 1, the first row lies at y = 70
    // and the second at y = 160.
    script s{title(90, "Interclasarea a doua shiruri"),
             "20 20 14 1 3 0 2 Introdu primul shir de bile:",
             "20 110 14 1 3 0 2 Introdu al doilea shir de bile:"};
    for (std::size_t p = 0; p < a.size(); ++p)
        s.push_back(ball(static_cast<int>(p) + 1, 70, 15, a[p]));
    for (std::size_t p = 0; p < b.size(); ++p)
        s.push_back(ball(static_cast<int>(p) + 1, 160, 15, b[p]));
    return s +
           lines(15, "Am sortat in prealabil cele doua shiruri", "pentru a le putea interclasa");
}

// The heads a[i] and b[j] turn green and red.
script compare(int i, int a, int j, int b) {
    // i and j are places in the rows, counted from 1, while a and b are the numbers on the balls
    // there. The two panel lines make one explanation, so this adds one wait.
    return script{ball(i, 70, 10, a), ball(j, 160, 12, b)} +
           lines(15, "Se compara capetele din cele doua shiruri", "adica bila verde cu cea roshie");
}

// Two explanations one after the other, so taking a ball costs two waits: one for the reason and
// one for the finished move.
const script take_green =
    lines(10, "Bila verde (din primul shir) este mai mica", "ashadar o trecem in shirul final") +
    lines(10, "Mutarea a fost efectuata");
const script take_red = lines(12, "Bila roshie (din al doilea shir) este mai mica",
                              "ashadar o trecem in shirul final") +
                        lines(12, "Mutarea a fost efectuata");

// What is left of a row, from place `from` on, turns its colour and goes down without a wait.
script rest(int row, int from, const std::vector<int>& numbers) {
    // The row's y decides both the text and the colour. For example, rest(70, 2, {1, 3}) expects 1
    // at place 2 and 3 at place 3, both in colour 10, after a single explanation.
    const bool first = row == 70;
    script s = first ? lines(10, "Au mai ramas elemente in primul shir, pe care",
                             "le adaugam pe toate la shirul final")
                     : lines(12, "Au mai ramas elemente in al doilea shir, pe care",
                             "le adaugam pe toate la shirul final");
    for (std::size_t p = 0; p < numbers.size(); ++p)
        s.push_back(ball(from + static_cast<int>(p), row, first ? 10 : 12, numbers[p]));
    return s;
}

const script end_message = lines(15, "Interclasarea s-a terminat");

constexpr int green_ball = 10, red_ball = 12;

struct merge_case {
    const char* name;
    std::vector<int> a, b; // as keyed in
    // Holds what is drawn between the two showings of the menu. The number of waits is counted
    // from it as well, so a missing explanation here also moves the moment of the snapshot.
    script expected;
    std::vector<shown_ball> final_row;
};

void PrintTo(const merge_case& c, std::ostream* os) {
    *os << c.name;
}

class Merge : public testing::TestWithParam<merge_case> {};

// Checks the run in two ways: the texts and balls in the order they were drawn, and the pixels of
// the screen at the last wait. The sizes given to the count dialog come from a and b, so they
// match the numbers keyed in.
TEST_P(Merge, FollowsItsScriptAndEndsWithOneMergedRow) {
    const merge_case& c = GetParam();
    const lesson_run run =
        run_lesson(4,
                   counts(static_cast<int>(c.a.size()), static_cast<int>(c.b.size())) + balls(c.a) +
                       balls(c.b),
                   c.expected);
    ASSERT_EQ(run.r.exit_code, 0) << run.r.err;
    EXPECT_EQ(whats(run.events), menu_titles() + c.expected + menu_titles());
    // A failure shows the screen row of the first wrong pixel, while -1 stands for equal screens.
    EXPECT_EQ(first_difference(run.end_screen,
                               expected_screen(c.final_row, "Interclasarea s-a terminat")),
              -1);
}

// Each pair is a number and its colour. The position in the list gives the place, and all the
// balls lie at y = 250.
std::vector<shown_ball> final_row(const std::vector<std::pair<int, int>>& balls) {
    std::vector<shown_ball> r;
    for (std::size_t p = 0; p < balls.size(); ++p)
        r.push_back({static_cast<int>(p) + 1, 250, balls[p].first, balls[p].second});
    return r;
}

// Built by loops because the script is long. The 0 is taken first, then each of 1 to 15 is
// compared with the 99 at place 2 of the second row, and 99 is left over. That makes 1 + 3 + 15 *
// 3 + 1 + 1 = 51 waits.
merge_case fifteen_and_two() {
    merge_case c{"FifteenAndTwoFillTheRow", {}, {0, 99}, {}, {}};
    // Keyed in from 15 down to 1, so the row shown in order proves that the lesson sorted it.
    for (int v = 15; v >= 1; --v) c.a.push_back(v);
    std::vector<int> sorted;
    for (int v = 1; v <= 15; ++v) sorted.push_back(v);
    c.expected = stage(sorted, {0, 99}) + compare(1, 1, 1, 0) + take_red;
    for (int i = 1; i <= 15; ++i) c.expected = c.expected + compare(i, i, 2, 99) + take_green;
    c.expected = c.expected + rest(160, 2, {99}) + end_message;
    std::vector<std::pair<int, int>> row{{0, red_ball}};
    for (int v : sorted) row.push_back({v, green_ball});
    row.push_back({99, red_ball});
    c.final_row = final_row(row);
    return c;
}

// On equal heads the second row's ball goes first: with 2 5 and 2 3 the red 2 lands before the
// green 2. In the signed case -7 has to come before -5, which a comparison of absolute values
// would get wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, Merge,
    testing::Values(
        merge_case{"FirstAllSmaller",
                   {1, 2},
                   {3, 4},
                   stage({1, 2}, {3, 4}) + compare(1, 1, 1, 3) + take_green + compare(2, 2, 1, 3) +
                       take_green + rest(160, 1, {3, 4}) + end_message,
                   final_row({{1, green_ball}, {2, green_ball}, {3, red_ball}, {4, red_ball}})},
        merge_case{"SecondAllSmaller",
                   {5, 6},
                   {1, 2},
                   stage({5, 6}, {1, 2}) + compare(1, 5, 1, 1) + take_red + compare(1, 5, 2, 2) +
                       take_red + rest(70, 1, {5, 6}) + end_message,
                   final_row({{1, red_ball}, {2, red_ball}, {5, green_ball}, {6, green_ball}})},
        merge_case{"EqualHeadsTakeTheSecond",
                   {2, 5},
                   {2, 3},
                   stage({2, 5}, {2, 3}) + compare(1, 2, 1, 2) + take_red + compare(1, 2, 2, 3) +
                       take_green + compare(2, 5, 2, 3) + take_red + rest(70, 2, {5}) + end_message,
                   final_row({{2, red_ball}, {2, green_ball}, {3, red_ball}, {5, green_ball}})},
        merge_case{"UnsortedInputIsShownSortedAndComparedSigned",
                   {3, -5, 1},
                   {0, -7},
                   stage({-5, 1, 3}, {-7, 0}) + compare(1, -5, 1, -7) + take_red +
                       compare(1, -5, 2, 0) + take_green + compare(2, 1, 2, 0) + take_red +
                       rest(70, 2, {1, 3}) + end_message,
                   final_row({{-7, red_ball},
                              {-5, green_ball},
                              {0, red_ball},
                              {1, green_ball},
                              {3, green_ball}})},
        fifteen_and_two()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
