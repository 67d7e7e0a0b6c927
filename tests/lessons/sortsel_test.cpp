// The selection sort lesson, driven from the menu as a student would, against its script.
#include "lesson_script.h"

#include <gtest/gtest.h>

#include <ostream>

#include <numeric>

namespace {

using script = std::vector<std::string>;

// The opening events: title, then the input in white on row 200, with places counted from 1.
script stage(const std::vector<int>& numbers) {
    script s{title(20, "Sortarea prin selectzia minimului")};
    for (std::size_t p = 0; p < numbers.size(); ++p)
        s.push_back(ball(static_cast<int>(p) + 1, 200, 15, numbers[p]));
    return s;
}

// Place k is taken up: its ball turns red.
script take_up(int k, int nr) {
    // Ball and text share colour 12. The ball stays red until it is marked final or exchanged, so
    // no other event redraws it during the search.
    return script{ball(k, 200, 12, nr)} +
           lines(12, "In locul bilei rosii trebuie adus", "minimul dintre elementele de dupa ea");
}

// No ball is drawn here: the red ball keeps its colour until cyan() marks it.
script stays() {
    return lines(15, "Bila rosie e chiar minim si", "ramane pe aceeasi pozitie.");
}

// The minimum at place imin turns green and is exchanged with the red ball, which ends at imin
// and turns white.
script exchange(int imin, int green, int red) {
    // The minimum gets no event on reaching the red ball's old place; it is drawn there next by
    // cyan(), which is why each exchange in the cases is followed by cyan() with the green ball's
    // number.
    return script{ball(imin, 200, 10, green)} +
           lines(10, "S-a determinat minimul (bila verde).",
                 "Se interschimba bila rosie cu cea verde.") +
           lines(10, "Interschimbarea a fost facuta.") + script{ball(imin, 200, 15, red)};
}

// `word` names the colour the ball had until now: "rosie" after stays(), "verde" after exchange().
script cyan(int k, int nr, const std::string& word) {
    return script{ball(k, 200, 3, nr)} +
           lines(3, "Am colorat bila " + word + " cu bleu pentru a marca",
                 "faptul ca e pe pozitzia definitiva");
}

const script end_message = lines(15, "Sortarea s-a terminat");

class SelectionSort : public testing::TestWithParam<sort_case> {};

// The order of events is checked inside run_sort_case; this adds the final screen.
TEST_P(SelectionSort, FollowsItsScriptAndEndsSorted) {
    const sort_case& c = GetParam();
    const lesson_run run = run_sort_case(1, c);

    // All balls but the last are cyan.
    auto row = row_of(200, 3, c.sorted);
    // The last place is never taken up, because once n - 1 places are final the remaining ball is
    // the greatest. It therefore keeps its white. back() needs a case with at least one ball.
    row.back().color = 15;
    EXPECT_EQ(first_difference(run.end_screen, expected_screen(row, "Sortarea s-a terminat")), -1);
}

// Ties decide two of the cases. In 5 3 3 the minimum at place 2 is taken, giving 3 5 3 and a
// second exchange; taking the one at place 3 would have given 3 3 5 at once. In 2 2 1 the first
// exchange leaves 1 2 2, and the red 2 stays because the later 2 is not smaller.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionSort,
    testing::Values(
        sort_case{"OrderedInputExchangesNothing",
                  {1, 2, 3},
                  stage({1, 2, 3}) + take_up(1, 1) + stays() + cyan(1, 1, "rosie") + take_up(2, 2) +
                      stays() + cyan(2, 2, "rosie") + end_message,
                  {1, 2, 3}},
        sort_case{"LeftmostOfEqualMinimaIsChosen",
                  {5, 3, 3},
                  stage({5, 3, 3}) + take_up(1, 5) + exchange(2, 3, 5) + cyan(1, 3, "verde") +
                      take_up(2, 5) + exchange(3, 3, 5) + cyan(2, 3, "verde") + end_message,
                  {3, 3, 5}},
        sort_case{"RedBallEqualToALaterOneStays",
                  {2, 2, 1},
                  stage({2, 2, 1}) + take_up(1, 2) + exchange(3, 1, 2) + cyan(1, 1, "verde") +
                      take_up(2, 2) + stays() + cyan(2, 2, "rosie") + end_message,
                  {1, 2, 2}},
        sort_case{"NumbersCompareSigned",
                  {3, -5, -99, 0},
                  stage({3, -5, -99, 0}) + take_up(1, 3) + exchange(3, -99, 3) +
                      cyan(1, -99, "verde") + take_up(2, -5) + stays() + cyan(2, -5, "rosie") +
                      take_up(3, 3) + exchange(4, 0, 3) + cyan(3, 0, "verde") + end_message,
                  {-99, -5, 0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// 17 balls with the smallest last and the greatest first: one exchange across the whole row,
// then fifteen places that keep their ball.
TEST(SelectionSortPace, ExchangeAcrossTheRowTakes576StepsAndNeighboursTake200) {
    // Swapping the ends of 1..17 gives 17, 2, 3, ..., 16, 1. A single exchange sorts it, so the
    // texts timed below occur once and clock_of cannot pick another exchange.
    std::vector<int> input(17);
    std::iota(input.begin(), input.end(), 1);
    std::swap(input.front(), input.back());
    script expected = stage(input) + take_up(1, 17) + exchange(17, 1, 17) + cyan(1, 1, "verde");
    // Places 2 to 16 already hold their own number, so k serves as both place and number.
    for (int k = 2; k <= 16; ++k)
        expected = expected + take_up(k, k) + stays() + cyan(k, k, "rosie");
    expected = expected + end_message;

    const lesson_run run = run_lesson(1, count(17) + balls(input), expected);
    ASSERT_EQ(run.r.exit_code, 0) << run.r.err;
    // run_lesson takes only the number of waits from the script, so the events are compared here,
    // between the menu titles drawn before and after the lesson.
    ASSERT_EQ(whats(run.events), menu_titles() + expected + menu_titles());
    const long before =
        clock_of(run.events, line(2, 10, "Se interschimba bila rosie cu cea verde."));
    const long after = clock_of(run.events, line(1, 10, "Interschimbarea a fost facuta."));
    // Places are 36 pixels apart and the balls travel 16 places: 16 * 36 = 576 steps, 3456 ms.
    EXPECT_EQ(after - before, 576 * 6);

    std::vector<int> sorted(17);
    std::iota(sorted.begin(), sorted.end(), 1);
    auto row = row_of(200, 3, sorted);
    row.back().color = 15;
    EXPECT_EQ(first_difference(run.end_screen, expected_screen(row, "Sortarea s-a terminat")), -1);

    // The script passed here only sets the number of waits, 8; its events are not compared, as
    // this run is for timing.
    const lesson_run neighbours =
        run_lesson(1, count(3) + balls({2, 1, 3}),
                   stage({2, 1, 3}) + take_up(1, 2) + exchange(2, 1, 2) + cyan(1, 1, "verde") +
                       take_up(2, 2) + stays() + cyan(2, 2, "rosie") + end_message);
    ASSERT_EQ(neighbours.r.exit_code, 0) << neighbours.r.err;
    // Neighbours are just 36 pixels apart yet take 200 steps, 1200 ms, so the duration does not
    // simply follow the distance.
    EXPECT_EQ(
        clock_of(neighbours.events, line(1, 10, "Interschimbarea a fost facuta.")) -
            clock_of(neighbours.events, line(2, 10, "Se interschimba bila rosie cu cea verde.")),
        200 * 6);
}

} // namespace
