// The insertion sort lesson, driven from the menu as a student would, against its script.
#include "lesson_script.h"

#include <gtest/gtest.h>

#include <ostream>

#include <numeric>

namespace {

using script = std::vector<std::string>;

script stage(const std::vector<int>& numbers) {
    script s{title(20, "Sortarea prin insertzie")};
    for (std::size_t p = 0; p < numbers.size(); ++p)
        s.push_back(ball(static_cast<int>(p) + 1, 80, 15, numbers[p]));
    return s;
}

// Ball i of the input row turns green.
script green(int i, int nr) {
    return script{ball(i, 80, 10, nr)} + lines(10, "Bila verde trebuie inserata in shirul final");
}

// The first ball starts the final row and turns white there.
script first(int nr) {
    return lines(10, "Shirul final e vid, shi se initzializeaza", "cu bila verde") +
           lines(15, "Shirul final a fost initzializat") + script{ball(1, 200, 15, nr)};
}

// The green ball goes to the end of the final row, place p, and turns white there.
script append(int p, int nr) {
    return lines(10, "Bila verde este mai mare decit toate cele din",
                 "shirul final, shi o adaugam la sfirshit") +
           lines(15, "Bila a fost adaugata") + script{ball(p, 200, 15, nr)};
}

const script shift_lines = lines(15, "Incepind de la bila roshie, deplasam bilele din",
                                 "shirul final in dreapta, incepind de la coada,",
                                 "ca sa facem loc pentru inserarea bilei verzi");

// The green ball goes to place poz of the final row, before the red ball there; at position 1
// there is no cyan ball, otherwise `cyan` is the number of the ball before the red one.
script insert(int poz, int red, int cyan, int nr) {
    script s{ball(poz, 200, 12, red)};
    if (poz > 1) s.push_back(ball(poz - 1, 200, 3, cyan));
    s = s +
        (poz == 1
             ? lines(10, "Bila verde este mai mica decit toate cele din",
                     "shirul final; trebuie inserata la inceput, inainte", "de bila roshie")
             : lines(10, "Inseram bila verde in shirul final intre bila", "bleu shi cea roshie"));
    s = s + shift_lines +
        lines(10, "Deplasarea a fost facuta, asha ca inseram", "bila verde in shirul final") +
        script{ball(poz, 200, 0, red), ball(poz, 200, 0, nr), ball(poz, 200, 10, nr)} +
        lines(15, "Inserarea a fost facuta") + script{ball(poz, 200, 15, nr)};
    if (poz > 1) s.push_back(ball(poz - 1, 200, 15, cyan));
    s.push_back(ball(poz + 1, 200, 15, red));
    return s;
}

const script end_message = lines(15, "Sortarea s-a terminat");

class InsertionSort : public testing::TestWithParam<sort_case> {};

TEST_P(InsertionSort, FollowsItsScriptAndEndsWithTheInputRowEmpty) {
    const sort_case& c = GetParam();
    const lesson_run run = run_sort_case(3, c);
    EXPECT_EQ(first_difference(run.end_screen,
                               expected_screen(row_of(200, 15, c.sorted), "Sortarea s-a terminat")),
              -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertionSort,
    testing::Values(sort_case{"OrderedInputIsAllAppends",
                              {1, 2, 3},
                              stage({1, 2, 3}) + green(1, 1) + first(1) + green(2, 2) +
                                  append(2, 2) + green(3, 3) + append(3, 3) + end_message,
                              {1, 2, 3}},
                    sort_case{"DecreasingInputGoesAllToPositionOne",
                              {3, 2, 1},
                              stage({3, 2, 1}) + green(1, 3) + first(3) + green(2, 2) +
                                  insert(1, 3, 0, 2) + green(3, 1) + insert(1, 2, 0, 1) +
                                  end_message,
                              {1, 2, 3}},
                    sort_case{"EqualInnerBallIsTheCyanOne",
                              {2, 5, 2},
                              stage({2, 5, 2}) + green(1, 2) + first(2) + green(2, 5) +
                                  append(2, 5) + green(3, 2) + insert(2, 5, 2, 2) + end_message,
                              {2, 2, 5}},
                    sort_case{"EqualToTheLastIsAppendedAndNumbersCompareSigned",
                              {4, 4, -5},
                              stage({4, 4, -5}) + green(1, 4) + first(4) + green(2, 4) +
                                  append(2, 4) + green(3, -5) + insert(1, 4, 0, -5) + end_message,
                              {-5, 4, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sixteen ordered balls and a smallest one last: the whole final row moves right, one ball
// after the other without a wait, the last one to x = 596.
TEST(InsertionSortFullRow, SeventeenBallsReachTheLastPlace) {
    std::vector<int> input(16);
    std::iota(input.begin(), input.end(), 1);
    input.push_back(0);
    script expected = stage(input) + green(1, 1) + first(1);
    for (int i = 2; i <= 16; ++i) expected = expected + green(i, i) + append(i, i);
    expected = expected + green(17, 0) + insert(1, 1, 0, 0) + end_message;

    const lesson_run run = run_lesson(3, count(17) + balls(input), expected);
    ASSERT_EQ(run.r.exit_code, 0) << run.r.err;
    ASSERT_EQ(whats(run.events), menu_titles() + expected + menu_titles());
    // Sixteen moves of 36 pixels, 18 steps of 6 ms each; an append moves 120 pixels down.
    EXPECT_EQ(clock_of(run.events, line(1, 10, "Deplasarea a fost facuta, asha ca inseram")) -
                  clock_of(run.events, shift_lines.back()),
              16 * 18 * 6);
    EXPECT_EQ(clock_of(run.events, line(1, 15, "Shirul final a fost initzializat")) -
                  clock_of(run.events, line(2, 10, "cu bila verde")),
              60 * 6);

    std::vector<int> sorted(17);
    std::iota(sorted.begin(), sorted.end(), 0);
    EXPECT_EQ(first_difference(run.end_screen,
                               expected_screen(row_of(200, 15, sorted), "Sortarea s-a terminat")),
              -1);
}

} // namespace
