// Going back a step on the headless screen: every wait of every lesson gone back to, several
// steps back at once, the places where there is nothing to go back to, random walks with random
// steps back, and the lessons' steps playing on their own.
#include "lesson_script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <sstream>

namespace {

// The lines of a script, each one input that begins a new wait.
std::vector<std::string> inputs_of(const std::string& script) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string l; std::getline(in, l);) lines.push_back(l + "\n");
    return lines;
}

std::string snap(const std::string& name) {
    return "snap " + name + ".png\n";
}

std::string snap(const char* prefix, std::size_t i) {
    return snap(std::string(prefix).append(std::to_string(i)));
}

std::vector<std::uint8_t> screen_of(const run_result& r, const std::string& name) {
    return read_snapshot(r.dir + "/" + name + ".png");
}

// A whole run of one lesson from the menu back to it: the lesson, and what is keyed in.
struct lesson {
    const char* name;
    int k;
    std::string entry;
};

const lesson lessons[] = {
    {"Selection", 1, count(4) + balls({12, -3, 7, 0})},
    {"Bubble", 2, count(3) + balls({3, 1, 2})},
    {"Insertion", 3, count(3) + balls({5, -5, 1})},
    {"Merge", 4, counts(2, 3) + balls({1, 8}) + balls({-2, 4, 9})},
};

std::string name_of(const testing::TestParamInfo<lesson>& info) {
    return info.param.name;
}

void PrintTo(const lesson& l, std::ostream* os) {
    *os << l.name;
}

// How many steps the lesson has: its explanations, counted in a run with keys to spare.
int steps_of(const lesson& l) {
    const run_result r = run_quendaro(choose(l.k) + l.entry + waits(200));
    int n = 0;
    for (const auto& e : lesson_events(r.trace)) n += e.what.compare(0, 7, "20 300 ") == 0;
    return n;
}

// Every input of the lesson's run, the step waits ended by keys, and the exit.
std::vector<std::string> run_inputs(const lesson& l) {
    return inputs_of(choose(l.k) + l.entry + waits(steps_of(l)) + exit_click);
}

// The inputs one after the other, the screen snapped as "f<i>" at every wait i (0 the menu
// at start-up); the exit leaves no wait.
std::string forward(const std::vector<std::string>& inputs) {
    std::string s = "wait\n" + snap("f0");
    for (std::size_t i = 0; i + 1 < inputs.size(); ++i)
        s.append(inputs[i]).append("wait\n").append(snap("f", i + 1));
    return s + inputs.back();
}

class EveryWait : public testing::TestWithParam<lesson> {};

// From each wait i + 1 back to wait i, snapped as "b<i>", then on again with the same input:
// each screen gone back to is the one the wait had, and the run ends as without going back.
TEST_P(EveryWait, GoingBackShowsTheWaitAsItWas) {
    const std::vector<std::string> inputs = run_inputs(GetParam());
    const run_result plain = run_quendaro(forward(inputs));
    ASSERT_EQ(plain.exit_code, 0) << plain.err;

    std::string s = "wait\n";
    for (std::size_t i = 0; i + 1 < inputs.size(); ++i)
        s += inputs[i] + "wait\nback\n" + snap("b" + std::to_string(i)) + inputs[i] + "wait\n";
    const std::size_t last = inputs.size() - 1;
    const run_result back = run_quendaro(s + snap("end") + inputs.back());
    ASSERT_EQ(back.exit_code, 0) << back.err;
    for (std::size_t i = 0; i < last; ++i) {
        const auto seen = screen_of(back, "b" + std::to_string(i));
        ASSERT_FALSE(seen.empty()) << "wait " << i;
        EXPECT_EQ(first_difference(seen, screen_of(plain, "f" + std::to_string(i))), -1)
            << "wait " << i << " of " << last;
    }
    EXPECT_EQ(screen_of(back, "end"), screen_of(plain, "f" + std::to_string(last)));
}

// Three steps back from the end message land on the third step before it, and the lesson
// goes on from there to the same end.
TEST_P(EveryWait, ThreeStepsBackInARow) {
    const std::vector<std::string> inputs = run_inputs(GetParam());
    const run_result plain = run_quendaro(forward(inputs));
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    const std::size_t end = inputs.size() - 2; // the wait of the end message
    std::string s;
    for (std::size_t i = 0; i < end; ++i) s += inputs[i];
    s += "wait\nback\nback\nback\n" + snap("back3");
    for (std::size_t i = end - 3; i < end; ++i) s += inputs[i];
    const run_result back = run_quendaro(s + "wait\n" + snap("end") + inputs[end] + inputs.back());
    ASSERT_EQ(back.exit_code, plain.exit_code) << back.err;
    EXPECT_EQ(screen_of(back, "back3"), screen_of(plain, "f" + std::to_string(end - 3)));
    EXPECT_EQ(screen_of(back, "end"), screen_of(plain, "f" + std::to_string(end)));
    int backs = 0;
    for (const auto& l : lines_of(back.trace)) backs += l.find(" back ") != std::string::npos;
    EXPECT_EQ(backs, 3);
}

INSTANTIATE_TEST_SUITE_P(Lessons, EveryWait, testing::ValuesIn(lessons), name_of);

// Going back from a given place: the script up to it, and the screen and step it must land on.
struct from_case {
    const char* name;
    std::string before; // the inputs that lead to the place, from start-up
    std::string landed; // the inputs that lead to where going back lands
    int step;           // the step in the trace's back line; -1 when nothing happens
};

void PrintTo(const from_case& c, std::ostream* os) {
    *os << c.name;
}

const std::string bubble = choose(2) + count(3);

const from_case froms[] = {
    {"FreshMenu", "", "", -1},
    {"CountDialog", choose(2) + "click 357 239\nclick 357 239\n", choose(2) + "click 357 239\n", 0},
    {"FirstKeypadKey", bubble + "click 547 377\n", bubble, 0},
    {"KeypadKeyAfterOK", bubble + "click 547 377\nclick 582 360\nclick 477 377\n",
     bubble + "click 547 377\nclick 582 360\n", 0},
    {"FirstStep", bubble + balls({3, 1, 2}), bubble + balls({3, 1}) + "click 512 377\n", 0},
    {"SecondStep", bubble + balls({3, 1, 2}) + waits(1), bubble + balls({3, 1, 2}), 1},
    {"ThirdStep", bubble + balls({3, 1, 2}) + waits(2), bubble + balls({3, 1, 2}) + waits(1), 2},
};

class GoingBackFrom : public testing::TestWithParam<from_case> {};

TEST_P(GoingBackFrom, LandsOnTheWaitBefore) {
    const from_case& c = GetParam();
    // Where nothing happens no new wait begins, for a wait line to wait for.
    const std::string landed_wait = c.step < 0 ? "" : "wait\n";
    const run_result r =
        run_quendaro(c.before + "wait\nback\n" + landed_wait + snap("back") + exit_click);
    const run_result landed = run_quendaro(c.landed + "wait\n" + snap("here") + exit_click);
    EXPECT_EQ(screen_of(r, "back"), screen_of(landed, "here"));
    std::string backs;
    for (const auto& l : lines_of(r.trace))
        if (l.find(" back ") != std::string::npos) backs += l.substr(l.find(' ') + 1) + ";";
    EXPECT_EQ(backs, c.step < 0 ? "" : "back " + std::to_string(c.step) + ";");
}

INSTANTIATE_TEST_SUITE_P(Places, GoingBackFrom, testing::ValuesIn(froms),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts drawn while the program runs again to go back are not traced: going back from a
// lesson's second step adds the back line and the panel's alone to the trace of the way there.
TEST(GoingBack, TracesNoTextOfTheReplay) {
    const std::string there = bubble + balls({3, 1, 2}) + waits(1) + "wait\n";
    const run_result plain = run_quendaro(there);
    const run_result back = run_quendaro(there + "back\nwait\n");
    EXPECT_EQ(back.err, "input script ended\n");
    std::vector<std::string> lines = lines_of(back.trace);
    ASSERT_FALSE(lines.empty());
    // The panel beside the screen follows, as at the step landed on: its comparison line.
    EXPECT_EQ(lines.back().substr(lines.back().find(' ') + 1), "panel 1 3 0 0");
    lines.pop_back();
    EXPECT_EQ(lines.back().substr(lines.back().find(' ') + 1), "back 1");
    lines.pop_back();
    EXPECT_EQ(lines, lines_of(plain.trace));
}

// A random walk through the lessons as a student might go: random counts, numbers and keys,
// clicks or keys at the steps, and now and then a few steps back and the same inputs again.
struct walk {
    std::vector<std::string> inputs; // each begins a wait
};

std::string digit_click(int d) {
    if (d == 0) return "click 512 412\n";
    const int col = (d - 1) % 3, row = (d - 1) / 3;
    return "click " + std::to_string(477 + 35 * col) + " " + std::to_string(377 - 35 * row) + "\n";
}

// The numbers of one ball keyed in with some wandering: digits, the sign, del; then OK.
std::string wandering_ball(std::mt19937& gen) {
    std::string s;
    const int presses = std::uniform_int_distribution<>(1, 4)(gen);
    for (int i = 0; i < presses; ++i) {
        const int what = std::uniform_int_distribution<>(0, 11)(gen);
        if (what < 10)
            s += digit_click(what);
        else if (what == 10)
            s += "click 477 412\n";
        else
            s += "click 547 412\n";
    }
    return s + "click 582 360\n";
}

// Lesson seed % 4 + 1, so that the seeds go through all four.
walk random_walk(unsigned seed) {
    std::mt19937 gen(seed);
    const int k = static_cast<int>(seed % 4) + 1;
    std::string s = choose(k);
    if (k == 4) {
        const int na = std::uniform_int_distribution<>(2, 3)(gen);
        const int nb = std::uniform_int_distribution<>(2, 3)(gen);
        s += counts(na, nb);
        for (int i = 0; i < na + nb; ++i) s += wandering_ball(gen);
    } else {
        const int n = std::uniform_int_distribution<>(3, 5)(gen);
        s += count(n);
        for (int i = 0; i < n; ++i) s += wandering_ball(gen);
    }
    const int steps = steps_of({"walk", k, s.substr(choose(k).size())});
    for (int i = 0; i < steps; ++i)
        s += std::uniform_int_distribution<>(0, 1)(gen) ? "key 13\n" : "click 100 100\n";
    return {inputs_of(s + exit_click)};
}

class RandomWalk : public testing::TestWithParam<unsigned> {};

// Each landing screen is the forward run's screen at the wait landed on, the walk ends as it
// does without going back, and a second run of the same script gives the same trace and
// screens.
TEST_P(RandomWalk, EveryLandingIsTheWaitAsItWas) {
    const walk w = random_walk(GetParam());
    const run_result plain = run_quendaro(forward(w.inputs));
    ASSERT_EQ(plain.exit_code, 0) << plain.err;

    std::mt19937 gen(GetParam() * 7919u + 1);
    std::string s = "wait\n";
    std::vector<std::size_t> landings; // the wait each "l<j>" snapshot must show
    std::size_t at = 0;                // the wait the program is at
    while (at + 1 < w.inputs.size()) {
        s += w.inputs[at] + "wait\n";
        ++at;
        if (std::uniform_int_distribution<>(0, 3)(gen) != 0) continue;
        const std::size_t steps = std::uniform_int_distribution<std::size_t>(1, 3)(gen);
        for (std::size_t i = 0; i < steps && at > 0; ++i) {
            s += "back\n";
            --at;
        }
        s += snap("l" + std::to_string(landings.size()));
        landings.push_back(at);
    }
    s += snap("end") + w.inputs.back();
    const run_result back = run_quendaro(s);
    ASSERT_EQ(back.exit_code, 0) << back.err;
    for (std::size_t j = 0; j < landings.size(); ++j)
        EXPECT_EQ(screen_of(back, "l" + std::to_string(j)),
                  screen_of(plain, "f" + std::to_string(landings[j])))
            << "landing " << j << " on wait " << landings[j];
    EXPECT_EQ(screen_of(back, "end"), screen_of(plain, "f" + std::to_string(at)));

    const run_result again = run_quendaro(s);
    EXPECT_EQ(again.trace, back.trace);
    for (std::size_t j = 0; j < landings.size(); ++j)
        EXPECT_EQ(screen_of(again, "l" + std::to_string(j)),
                  screen_of(back, "l" + std::to_string(j)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, testing::Range(1u, 9u));

} // namespace
