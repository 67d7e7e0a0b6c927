// A lesson playing on its own (--auto) on the headless screen's virtual clock: each step goes on
// 3 s divided by the speed after it began, the end message stays, and no choice is answered.
#include "lesson_script.h"

#include <gtest/gtest.h>

namespace {

const std::string entry = choose(2) + count(3) + balls({3, 1, 2});

bool first_panel_line(const event& e) {
    return e.what.compare(0, 7, "20 300 ") == 0;
}

// The clock of each step's first panel line, in order.
std::vector<long> step_clocks(const run_result& r) {
    std::vector<long> t;
    for (const auto& e : lesson_events(r.trace))
        if (first_panel_line(e)) t.push_back(e.t);
    return t;
}

std::string repeat(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

struct pace_case {
    const char* speed;
    long pause_ms;
};

class PlayingOnItsOwn : public testing::TestWithParam<pace_case> {};

// The script only waits: every step is shown the pause later than when a key ends each step
// at once, one pause more for each step before it, up to the end message.
TEST_P(PlayingOnItsOwn, GoesOnAfterThePause) {
    const std::string speed = std::string("--speed ") + GetParam().speed;
    const run_result keyed = run_quendaro(entry + waits(20) + exit_click, with_args(speed));
    const std::vector<long> at_once = step_clocks(keyed);
    ASSERT_GE(at_once.size(), 4u) << keyed.err;
    const std::size_t steps = at_once.size();

    const run_result played =
        run_quendaro(entry + repeat("wait\n", steps) + "snap end.png\n" + waits(1) + exit_click,
                     with_args(speed + " --auto"));
    ASSERT_EQ(played.exit_code, 0) << played.err;
    const std::vector<long> on_its_own = step_clocks(played);
    ASSERT_EQ(on_its_own.size(), steps);
    for (std::size_t i = 0; i < steps; ++i)
        EXPECT_EQ(on_its_own[i] - at_once[i], static_cast<long>(i) * GetParam().pause_ms)
            << "step " << i + 1;
    std::string last;
    for (const auto& e : lesson_events(played.trace))
        if (first_panel_line(e)) last = e.what;
    EXPECT_EQ(last, line(1, 15, "Sortarea s-a terminat"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlayingOnItsOwn,
                         testing::Values(pace_case{"1", 3000}, pace_case{"4", 750}),
                         [](const auto& info) { return std::string("Speed") + info.param.speed; });

const std::string compare_line = line(1, 15, "Comparam bila roshie cu cea de dupa ea (verde)");

// At the end message playing turns itself off: the same lesson again does not go on by itself.
TEST(PlayingOnItsOwn, StopsAtTheEndMessage) {
    const run_result keyed = run_quendaro(entry + waits(20) + exit_click);
    const std::size_t steps = step_clocks(keyed).size();
    const run_result r = run_quendaro(
        entry + repeat("wait\n", steps) + waits(1) + entry + "wait\nwait\n", with_args("--auto"));
    EXPECT_EQ(r.err, "input script stalled\n");
    EXPECT_EQ(occurrences(lesson_events(r.trace), compare_line),
              occurrences(lesson_events(keyed.trace), compare_line) + 1);
}

// Playing on its own never answers the menu, a count dialog or the keypad: a script that only
// waits there stalls with the trace of a run without it.
TEST(PlayingOnItsOwn, NeverAnswersAChoice) {
    for (const std::string& at :
         {std::string(), choose(2), choose(2) + count(3) + "click 547 377\n"}) {
        const run_result played = run_quendaro(at + "wait\nwait\n", with_args("--auto"));
        const run_result plain = run_quendaro(at + "wait\nwait\n");
        EXPECT_EQ(played.err, "input script stalled\n") << at;
        EXPECT_EQ(played.trace, plain.trace) << at;
    }
}

} // namespace
