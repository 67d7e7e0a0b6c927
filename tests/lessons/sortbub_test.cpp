// The bubble sort lesson, driven from the menu as a student would, against its script.
#include "lesson_script.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using script = std::vector<std::string>;

// The events before the first comparison: the lesson's title, then the balls in input order, white
// (15) on row 200. Places count from 1, so numbers[0] stands at place 1.
script stage(const std::vector<int>& numbers) {
    script s{title(20, "Sortarea prin metoda Bubble-Sort")};
    for (std::size_t p = 0; p < numbers.size(); ++p)
        s.push_back(ball(static_cast<int>(p) + 1, 200, 15, numbers[p]));
    return s;
}

// The pair at places i and i + 1 turns red and green.
script compare(int i, int red, int green) {
    // The red ball is drawn first. From the second pair on it is the ball that was green, or that
    // moved right, in the pair before, so its number must be carried over by hand when a case is
    // written.
    return script{ball(i, 200, 12, red), ball(i + 1, 200, 10, green)} +
           lines(15, "Comparam bila roshie cu cea de dupa ea (verde)");
}

// The pair is exchanged; the green ball, now at place i, turns white.
script exchange(int i, bool last_pair, int green) {
    // Only the green ball gets an event after the exchange. The red one now stands at i + 1 still
    // red, and is next drawn by compare(i + 1, ...) or, after the last pair, by pass_end.
    return lines(15, "Ordinea celor doua nu ne convine", "shi le interschimbam") +
           (last_pair
                ? lines(15, "Interschimbarea a fost facuta")
                : lines(15, "Interschimbarea a fost facuta shi trecem", "la urmatoarele bile")) +
           script{ball(i, 200, 15, green)};
}

// The pair stays; the red ball turns white.
script keep(int i, bool last_pair, int red) {
    // Here the ball at i + 1 is left green: the next compare turns it red, or pass_end turns it
    // white. The text promises further balls only when another pair follows in this pass.
    return lines(15, "Ordinea celor doua ne convine, ashadar nu le",
                 last_pair ? "interschimbam" : "interschimbam shi trecem la urmatoarele") +
           script{ball(i, 200, 15, red)};
}

// The two verdicts differ already in their first panel line, so element 0 is enough to tell them
// apart when passes are counted below.
const script sorted_verdict = lines(15, "La aceasta parcurgere nu am mai facut nici",
                                    "o interschimbare, deci shirul e ordonat");
const script unsorted_verdict = lines(15, "La aceasta parcurgere am mai facut interschimbari,",
                                      "shirul nu e ordonat shi incepem o noua parcurgere");

// The last ball turns white and the pass is judged.
script pass_end(int n, int last, bool ordered) {
    // `last` is the number at place n once the pass is over: 3 after 2 3 1 has become 2 1 3, since
    // the last pair was exchanged.
    return script{ball(n, 200, 15, last)} + (ordered ? sorted_verdict : unsorted_verdict);
}

const script end_message = lines(15, "Sortarea s-a terminat");

class BubbleSort : public testing::TestWithParam<sort_case> {};

// run_sort_case compares the events with the script; what is left to check here is the picture at
// the last wait, where each ball must be white again.
TEST_P(BubbleSort, FollowsItsScriptAndEndsSortedAllWhite) {
    const sort_case& c = GetParam();
    const lesson_run run = run_sort_case(2, c);
    EXPECT_EQ(first_difference(run.end_screen,
                               expected_screen(row_of(200, 15, c.sorted), "Sortarea s-a terminat")),
              -1);
}

// Every pass runs over the whole row, even the part already in order: 2 3 1 becomes 2 1 3, then 1
// 2 3, and a third pass without exchanges ends the lesson. Equal neighbours must count as ordered,
// because exchanging them would make each pass report an exchange and the lesson would never end.
INSTANTIATE_TEST_SUITE_P(
    Cases, BubbleSort,
    testing::Values(
        sort_case{"OrderedInputTakesOnePass",
                  {1, 2, 3, 4},
                  stage({1, 2, 3, 4}) + compare(1, 1, 2) + keep(1, false, 1) + compare(2, 2, 3) +
                      keep(2, false, 2) + compare(3, 3, 4) + keep(3, true, 3) +
                      pass_end(4, 4, true) + end_message,
                  {1, 2, 3, 4}},
        sort_case{"TwoThreeOneTakesThreePasses",
                  {2, 3, 1},
                  stage({2, 3, 1}) + compare(1, 2, 3) + keep(1, false, 2) + compare(2, 3, 1) +
                      exchange(2, true, 1) + pass_end(3, 3, false) + compare(1, 2, 1) +
                      exchange(1, false, 1) + compare(2, 2, 3) + keep(2, true, 2) +
                      pass_end(3, 3, false) + compare(1, 1, 2) + keep(1, false, 1) +
                      compare(2, 2, 3) + keep(2, true, 2) + pass_end(3, 3, true) + end_message,
                  {1, 2, 3}},
        sort_case{"EqualNeighboursStayAndNumbersCompareSigned",
                  {3, 3, -5},
                  stage({3, 3, -5}) + compare(1, 3, 3) + keep(1, false, 3) + compare(2, 3, -5) +
                      exchange(2, true, -5) + pass_end(3, 3, false) + compare(1, 3, -5) +
                      exchange(1, false, -5) + compare(2, 3, 3) + keep(2, true, 3) +
                      pass_end(3, 3, false) + compare(1, -5, 3) + keep(1, false, -5) +
                      compare(2, 3, 3) + keep(2, true, 3) + pass_end(3, 3, true) + end_message,
                  {-5, 3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Strictly decreasing input: n - 1 passes with exchanges, then one without; the first pass
// carries the greatest ball, red at every pair, to the right end.
TEST(BubbleSortPasses, DecreasingInputTakesNPasses) {
    const std::vector<int> input{50, 40, 30, 20, 10};
    // For n = 5 the passes make 4, 3, 2, 1 and 0 exchanges, 10 in all, and the waits come to 5 *
    // (2 * 4 + 1) + 10 + 1 = 56. The number must be exact, as a wait too many stalls the script.
    const int n = 5, passes = n, exchanges = n * (n - 1) / 2;
    // Two waits per comparison, one more per exchange, one per pass and the end.
    const lesson_run run =
        run_lesson(2, count(n) + balls(input), passes * (2 * (n - 1) + 1) + exchanges + 1);
    ASSERT_EQ(run.r.exit_code, 0) << run.r.err;
    EXPECT_EQ(occurrences(run.events, unsorted_verdict[0]), n - 1);
    EXPECT_EQ(occurrences(run.events, sorted_verdict[0]), 1);
    // Events are matched whole, so the text for a pair that stays, which begins much the same, is
    // not counted.
    EXPECT_EQ(occurrences(run.events, line(1, 15, "Ordinea celor doua nu ne convine")), exchanges);
    // After the first pass 50 rests at place 5, which is never the left one of a pair, so it is
    // red just once at each of places 1 to 4.
    for (int i = 1; i < n; ++i)
        EXPECT_EQ(occurrences(run.events, ball(i, 200, 12, 50)), 1) << "place " << i;
    EXPECT_EQ(
        first_difference(run.end_screen, expected_screen(row_of(200, 15, {10, 20, 30, 40, 50}),
                                                         "Sortarea s-a terminat")),
        -1);
}

TEST(BubbleSortPace, NeighbourExchangeTakes200StepsOf6ms) {
    // 2 1 3 needs two passes of two comparisons, one exchange and the end: 2 * 5 + 1 + 1 = 12
    // waits.
    const lesson_run run = run_lesson(2, count(3) + balls({2, 1, 3}), 2 * (2 * 2 + 1) + 1 + 1);
    ASSERT_EQ(run.r.exit_code, 0) << run.r.err;
    // The last line drawn before the balls move and the first one drawn after bracket the
    // exchange. The pair is not the last of its pass, hence the longer text with "shi trecem".
    const long before = clock_of(run.events, line(2, 15, "shi le interschimbam"));
    const long after =
        clock_of(run.events, line(1, 15, "Interschimbarea a fost facuta shi trecem"));
    // clock_of gives -1 for a text that was never drawn; stopping here keeps that from showing up
    // as a wrong duration.
    ASSERT_GE(before, 0);
    EXPECT_EQ(after - before, 200 * 6);
}

} // namespace
