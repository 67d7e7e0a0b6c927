// The speed set on the command line: it divides every wait of the lessons on the virtual clock
// and changes nothing else; at 1 a lesson runs exactly as without the option.
#include "lesson_script.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A bubble sort lesson of 2 1 3: its first exchange is of two neighbours, 200 steps of 6 ms at
// the lesson's own pace.
struct pace_case {
    const char* name;
    const char* args;
    long exchange_ms;
};

void PrintTo(const pace_case& c, std::ostream* os) {
    *os << c.name;
}

class NeighbourExchange : public testing::TestWithParam<pace_case> {};

TEST_P(NeighbourExchange, TakesTheLessonsTimeDividedByTheSpeed) {
    const std::string script = choose(2) + count(3) + balls({2, 1, 3}) + waits(12) + exit_click;
    const run_result r = run_quendaro(script, with_args(GetParam().args));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<event> events = lesson_events(r.trace);
    const long before = clock_of(events, line(2, 15, "shi le interschimbam"));
    const long after = clock_of(events, line(1, 15, "Interschimbarea a fost facuta shi trecem"));
    ASSERT_GE(before, 0);
    EXPECT_EQ(after - before, GetParam().exchange_ms);
}

INSTANTIATE_TEST_SUITE_P(Speeds, NeighbourExchange,
                         testing::Values(pace_case{"Own", "", 1200},
                                         pace_case{"Twice", "--speed 2", 600},
                                         pace_case{"Half", "--speed 0.5", 2400},
                                         pace_case{"Quarter", "--speed=0.25", 4800}),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole run of each lesson, from the menu back to it and out, with exchanges and moves.
struct lesson {
    const char* name;
    int k;
    std::vector<int> first, second; // the balls keyed in; second only for the merge
    int waits;
};

void PrintTo(const lesson& l, std::ostream* os) {
    *os << l.name;
}

std::string script_of(const lesson& l) {
    const std::string entry =
        l.second.empty()
            ? count(static_cast<int>(l.first.size())) + balls(l.first)
            : counts(static_cast<int>(l.first.size()), static_cast<int>(l.second.size())) +
                  balls(l.first) + balls(l.second);
    return choose(l.k) + entry + waits(l.waits) + exit_click;
}

const lesson lessons[] = {
    {"Selection", 1, {3, 1, 2}, {}, 9},
    {"Bubble", 2, {2, 1, 3}, {}, 12},
    {"Insertion", 3, {3, 1, 2}, {}, 14},
    {"Merge", 4, {1, 4}, {2, 3}, 12},
};

class EveryLesson : public testing::TestWithParam<lesson> {};

TEST_P(EveryLesson, SpeedOneChangesNothingInTheTrace) {
    const run_result plain = run_quendaro(script_of(GetParam()));
    const run_result one = run_quendaro(script_of(GetParam()), with_args("--speed 1"));
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    ASSERT_EQ(one.exit_code, 0) << one.err;
    EXPECT_EQ(one.trace, plain.trace);
}

// Faster, the lesson shows the same texts in the same order, only sooner.
TEST_P(EveryLesson, OtherSpeedsChangeOnlyTheClock) {
    const run_result plain = run_quendaro(script_of(GetParam()));
    const run_result fast = run_quendaro(script_of(GetParam()), with_args("--speed 4"));
    ASSERT_EQ(fast.exit_code, 0) << fast.err;
    EXPECT_EQ(texts_of(fast.trace), texts_of(plain.trace));
    EXPECT_LT(std::stol(lines_of(fast.trace).back()), std::stol(lines_of(plain.trace).back()));
}

INSTANTIATE_TEST_SUITE_P(Lessons, EveryLesson, testing::ValuesIn(lessons),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
