// How every lesson meets the program around it: leaving through Cancel, CANCEL and Escape, keys
// typed ahead, and the animation pace the lesson leaves behind.
#include "lesson_script.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A short complete run of each lesson: what is keyed in and how many waits it has.
struct lesson {
    const char* name;
    int k;
    std::string entry;
    int waits;
};

const lesson lessons[] = {
    {"Selection", 1, count(3) + balls({1, 2, 3}), 7},
    {"Bubble", 2, count(3) + balls({1, 2, 3}), 6},
    {"Insertion", 3, count(3) + balls({1, 2, 3}), 10},
    {"Merge", 4, counts(2, 2) + balls({1, 2}) + balls({3, 4}), 9},
};

std::string name_of(const testing::TestParamInfo<lesson>& info) {
    return info.param.name;
}

void PrintTo(const lesson& l, std::ostream* os) {
    *os << l.name;
}

// n waits ended by a click beside every button.
std::string clicks(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "click 5 5\n";
    return s;
}

int panel_first_lines(const std::vector<event>& events) {
    int n = 0;
    for (const auto& e : events) n += e.what.compare(0, 7, "20 300 ") == 0;
    return n;
}

// The clock at each new ball shown in the preview box of the keypad. From one to the next the
// keypad moves the previous ball to its row: 207 steps for the first ball of a row at y = 40.
std::vector<long> preview_clocks(const std::string& trace) {
    std::vector<long> clocks;
    for (const auto& line : lines_of(trace)) {
        const auto sp = line.find(' ');
        if (line.substr(sp + 1) == "text 436 306 15 0 1 1 1 0") clocks.push_back(std::stol(line));
    }
    return clocks;
}

class EveryLesson : public testing::TestWithParam<lesson> {};

TEST_P(EveryLesson, WaitsEndByClicksAsByKeys) {
    const lesson& l = GetParam();
    const run_result r = run_quendaro(choose(l.k) + l.entry + clicks(l.waits) + exit_click);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(occurrences(lesson_events(r.trace), menu_titles()[0]), 2);
}

TEST_P(EveryLesson, EscapeAtTheFirstWaitEndsTheProgram) {
    const lesson& l = GetParam();
    const run_result r = run_quendaro(choose(l.k) + l.entry + "key 27\n" + exit_click);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto events = lesson_events(r.trace);
    EXPECT_EQ(panel_first_lines(events), 1);
    EXPECT_EQ(occurrences(events, menu_titles()[0]), 1);
}

TEST_P(EveryLesson, EscapeAtTheLastWaitEndsWithoutTheMenu) {
    const lesson& l = GetParam();
    const run_result r =
        run_quendaro(choose(l.k) + l.entry + waits(l.waits - 1) + "key 27\n" + exit_click);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const auto events = lesson_events(r.trace);
    EXPECT_EQ(panel_first_lines(events), l.waits);
    EXPECT_EQ(occurrences(events, menu_titles()[0]), 1);
}

TEST_P(EveryLesson, EscapeTypedInTheMenuIsTakenByTheFirstWait) {
    const lesson& l = GetParam();
    const run_result r = run_quendaro("type 27\n" + choose(l.k) + l.entry + exit_click);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const auto events = lesson_events(r.trace);
    EXPECT_EQ(panel_first_lines(events), 1);
    EXPECT_EQ(occurrences(events, menu_titles()[0]), 1);
}

// Several keys typed ahead end one wait only; the first one decides, so a later Escape is
// thrown away with the rest. The waits after it are ended by clicks: a key line would be taken
// at the same poll as the keys typed ahead and be read with them.
TEST_P(EveryLesson, KeysTypedAheadEndOneWait) {
    const lesson& l = GetParam();
    const run_result r = run_quendaro("type 65 0 59 27\n" + choose(l.k) + l.entry +
                                      clicks(l.waits - 1) + exit_click);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto events = lesson_events(r.trace);
    EXPECT_EQ(panel_first_lines(events), l.waits);
    EXPECT_EQ(occurrences(events, menu_titles()[0]), 2);
}

// The keypad's moves keep their pace of 2 ms a step in a second run: the lesson has put it back.
TEST_P(EveryLesson, LeavesThePaceOfTheKeypadBehind) {
    const lesson& l = GetParam();
    const std::string once = choose(l.k) + l.entry + waits(l.waits);
    const run_result r = run_quendaro(once + once + exit_click);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<long> previews = preview_clocks(r.trace);
    const std::size_t per_run = previews.size() / 2;
    ASSERT_GE(per_run, 2u);
    EXPECT_EQ(previews[1] - previews[0], 207 * 2);
    EXPECT_EQ(previews[per_run + 1] - previews[per_run], 207 * 2);
}

INSTANTIATE_TEST_SUITE_P(Lessons, EveryLesson, testing::ValuesIn(lessons), name_of);

// Leaving a lesson before it starts: the menu is drawn again, and the lesson has drawn no more
// than its title (and, on the merge lesson's second keypad, its prompts).
struct early_exit {
    const char* name;
    int k;
    std::string entry;
    std::vector<std::string> shown;
};

void PrintTo(const early_exit& c, std::ostream* os) {
    *os << c.name;
}

class EarlyExit : public testing::TestWithParam<early_exit> {};

TEST_P(EarlyExit, ReturnsToTheMenu) {
    const early_exit& c = GetParam();
    const run_result r = run_quendaro(choose(c.k) + c.entry + exit_click);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(whats(lesson_events(r.trace)), menu_titles() + c.shown + menu_titles());
}

// A lesson left early has not touched the pace: the next lesson's keypad still moves its balls
// at 2 ms a step, and that lesson runs through from the start.
TEST_P(EarlyExit, LeavesThePaceAlone) {
    const early_exit& c = GetParam();
    const lesson& next = lessons[0];
    const run_result r = run_quendaro(choose(c.k) + c.entry + choose(next.k) + next.entry +
                                      waits(next.waits) + exit_click);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(occurrences(lesson_events(r.trace), menu_titles()[0]), 3);
    const std::vector<long> previews = preview_clocks(r.trace);
    ASSERT_GE(previews.size(), 3u);
    const std::size_t first = previews.size() - 3; // the selection lesson's three balls
    EXPECT_EQ(previews[first + 1] - previews[first], 207 * 2);
}

const std::string first_prompt = "20 20 14 1 3 0 2 Introdu primul shir de bile:";
const std::string second_prompt = "20 110 14 1 3 0 2 Introdu al doilea shir de bile:";

INSTANTIATE_TEST_SUITE_P(
    Cases, EarlyExit,
    testing::Values(
        early_exit{
            "SelectionCancel", 1, count_cancel, {title(20, "Sortarea prin selectzia minimului")}},
        early_exit{
            "BubbleCancel", 2, count_cancel, {title(20, "Sortarea prin metoda Bubble-Sort")}},
        early_exit{"InsertionCancel", 3, count_cancel, {title(20, "Sortarea prin insertzie")}},
        early_exit{"MergeCancel", 4, counts_cancel, {title(90, "Interclasarea a doua shiruri")}},
        early_exit{"SelectionKeypadCancel",
                   1,
                   count(3) + balls({4}) + keypad_cancel,
                   {title(20, "Sortarea prin selectzia minimului")}},
        early_exit{"BubbleKeypadCancel",
                   2,
                   count(5) + keypad_cancel,
                   {title(20, "Sortarea prin metoda Bubble-Sort")}},
        early_exit{"InsertionKeypadCancel",
                   3,
                   count(3) + balls({1, 2}) + keypad_cancel,
                   {title(20, "Sortarea prin insertzie")}},
        early_exit{"MergeFirstKeypadCancel",
                   4,
                   counts(2, 2) + balls({1}) + keypad_cancel,
                   {title(90, "Interclasarea a doua shiruri"), first_prompt}},
        early_exit{"MergeSecondKeypadCancel",
                   4,
                   counts(2, 2) + balls({1, 2}) + balls({3}) + keypad_cancel,
                   {title(90, "Interclasarea a doua shiruri"), first_prompt, second_prompt}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
