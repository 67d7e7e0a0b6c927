// The panel beside the screen as the headless trace writes it: at every step wait of a lesson,
// as the wait begins, "panel STEP LINE A B". The lessons' methods are modelled here, one
// function each, with the counting rules written out: the panel line at every wait must be the
// model's.
#include "lesson_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>

namespace {

// What the panel shows at one wait: the step number, the lit line and the two counts.
struct shown {
    int step, line, a, b;
    bool operator==(const shown&) const = default;
};

void PrintTo(const shown& s, std::ostream* os) {
    *os << "step " << s.step << " line " << s.line << " counts " << s.a << ' ' << s.b;
}

// The waits of a lesson, in order.
using panels = std::vector<shown>;

// A model reaches the lesson's next wait.
void wait(panels& p, int line, int a, int b) {
    p.push_back({static_cast<int>(p.size()) + 1, line, a, b});
}

panels operator+(panels x, const panels& y) {
    x.insert(x.end(), y.begin(), y.end());
    return x;
}

// Selection: the search after place k compares n - k pairs; an exchange is one, none when the
// red ball is the minimum.
panels selection(std::vector<int> v) {
    panels p;
    int c = 0, x = 0;
    const int n = static_cast<int>(v.size());
    for (int k = 0; k < n - 1; ++k) {
        wait(p, 2, c, x);
        const int imin = static_cast<int>(std::min_element(v.begin() + k, v.end()) - v.begin());
        c += n - 1 - k;
        if (imin == k) {
            wait(p, 5, c, x);
        } else {
            wait(p, 6, c, x);
            std::swap(v[k], v[imin]);
            ++x;
            wait(p, 7, c, x);
        }
        wait(p, 8, c, x);
    }
    wait(p, 9, c, x);
    return p;
}

// Bubble: each pair compared is one comparison, each exchange one exchange; the comparison shows
// at the wait that says how the pair stands.
panels bubble(std::vector<int> v) {
    panels p;
    int c = 0, x = 0;
    bool ordered;
    do {
        ordered = true;
        for (std::size_t i = 0; i + 1 < v.size(); ++i) {
            wait(p, 3, c, x);
            ++c;
            if (v[i] > v[i + 1]) {
                wait(p, 4, c, x);
                std::swap(v[i], v[i + 1]);
                ++x;
                ordered = false;
                wait(p, 5, c, x);
            } else {
                wait(p, 6, c, x);
            }
        }
        wait(p, ordered ? 8 : 9, c, x);
    } while (!ordered);
    wait(p, 11, c, x);
    return p;
}

// Insertion: the search compares the green ball with the final row from the left until a
// greater ball, poz comparisons when it stops before ball poz, nb at the end; each ball shifted
// right is one move, and the green ball going into its place one more.
panels insertion(const std::vector<int>& v) {
    panels p;
    int c = 0, x = 0;
    std::vector<int> row;
    for (int green : v) {
        wait(p, 3, c, x);
        const auto at = std::upper_bound(row.begin(), row.end(), green);
        const int nb = static_cast<int>(row.size());
        const int poz = static_cast<int>(at - row.begin()) + 1;
        if (poz > nb) {
            c += nb;
            wait(p, 4, c, x);
            ++x;
            wait(p, 5, c, x);
        } else {
            c += poz;
            wait(p, 6, c, x);
            wait(p, 7, c, x);
            x += nb - poz + 1;
            wait(p, 7, c, x);
            ++x;
            wait(p, 8, c, x);
        }
        row.insert(at, green);
    }
    wait(p, 9, c, x);
    return p;
}

// Merge: each comparison of the heads is one, each ball that goes down one move, the rest of a
// sequence one per ball, shown at the end; the ordering beforehand counts nothing.
panels merge(std::vector<int> a, std::vector<int> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    panels p;
    wait(p, 1, 0, 0);
    int c = 0, x = 0;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        wait(p, 3, c, x);
        ++c;
        const bool green = a[i] < b[j];
        wait(p, green ? 4 : 6, c, x);
        ++x;
        wait(p, green ? 5 : 7, c, x);
        ++(green ? i : j);
    }
    if (i < a.size()) {
        wait(p, 8, c, x);
        x += static_cast<int>(a.size() - i);
    }
    if (j < b.size()) {
        wait(p, 10, c, x);
        x += static_cast<int>(b.size() - j);
    }
    wait(p, 12, c, x);
    return p;
}

// The panel lines of a trace, checked for their place: each follows the explanation its wait
// shows, on the same clock.
panels panel_lines(const std::string& trace) {
    panels p;
    const std::vector<std::string> l = lines_of(trace);
    for (std::size_t k = 0; k < l.size(); ++k) {
        std::istringstream in(l[k]);
        long t;
        std::string what;
        shown s{};
        if (!(in >> t >> what) || what != "panel") continue;
        EXPECT_TRUE(in >> s.step >> s.line >> s.a >> s.b) << l[k];
        drawn before;
        EXPECT_TRUE(k > 0 && parse_drawn(l[k - 1], before) && before.x == 20 && before.y >= 300 &&
                    before.t == t)
            << "no explanation just before " << l[k];
        p.push_back(s);
    }
    return p;
}

struct method_case {
    const char* name;
    int lesson;
    std::vector<int> first, second; // second only for the merge
};

void PrintTo(const method_case& c, std::ostream* os) {
    *os << c.name;
}

panels model(const method_case& c) {
    switch (c.lesson) {
    case 1:
        return selection(c.first);
    case 2:
        return bubble(c.first);
    case 3:
        return insertion(c.first);
    default:
        return merge(c.first, c.second);
    }
}

std::string entry(const method_case& c) {
    if (c.lesson != 4) return count(static_cast<int>(c.first.size())) + balls(c.first);
    return counts(static_cast<int>(c.first.size()), static_cast<int>(c.second.size())) +
           balls(c.first) + balls(c.second);
}

const std::vector<int> seventeen = {5, -3, 12, 0, 7, 7, -8, 99, 1, 4, -99, 98, 2, 2, 30, -1, 6};
const std::vector<int> ascending = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
const std::vector<int> descending = {9, 7, 5, 3, 1};

const method_case cases[] = {
    {"SelectionRepeated", 1, {4, 2, 4, 2, 1}, {}},
    {"SelectionSorted", 1, {1, 2, 3, 4}, {}},
    {"SelectionReversed", 1, descending, {}},
    {"SelectionSeventeen", 1, seventeen, {}},
    {"BubbleRepeated", 2, {3, 1, 3, 1}, {}},
    {"BubbleSorted", 2, {-2, 0, 5}, {}},
    {"BubbleReversed", 2, descending, {}},
    {"BubbleSeventeen", 2, seventeen, {}},
    {"InsertionRepeated", 3, {2, 5, 2, 5, 2}, {}},
    {"InsertionSorted", 3, {1, 2, 3, 4}, {}},
    {"InsertionReversed", 3, descending, {}},
    {"InsertionSeventeen", 3, seventeen, {}},
    {"MergeEqualHeads", 4, {3, 1, 3}, {3, 1}},
    {"MergeFirstAllSmaller", 4, {1, 2, 3}, {4, 5}},
    {"MergeSecondAllSmaller", 4, {8, 9}, {1, 2, 3}},
    {"MergeSeventeen", 4, {40, -5, 7, 7, 0, 12, 3, 99, -20, 8, 1, 5, 6, 30, 2}, {7, -6}},
    {"MergeSeventeenSorted", 4, {1, 3}, {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
};

class Panel : public testing::TestWithParam<method_case> {};

TEST_P(Panel, ShowsTheModelsLineAndCountsAtEveryWait) {
    const panels expected = model(GetParam());
    const lesson_run run =
        run_lesson(GetParam().lesson, entry(GetParam()), static_cast<int>(expected.size()));
    ASSERT_EQ(run.r.exit_code, 0) << run.r.err;
    EXPECT_EQ(panel_lines(run.r.trace), expected);
}

INSTANTIATE_TEST_SUITE_P(Lessons, Panel, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cancelled before its first step, a lesson writes no panel line, and the next lesson numbers
// its steps and counts from the start.
TEST(PanelAcrossLessons, EachLessonStartsAtStepOneWithNothingCounted) {
    const panels first = selection({3, 2, 1}), second = bubble({1, 2, 3});
    const std::string script = choose(2) + count_cancel + choose(1) + count(3) + balls({3, 2, 1}) +
                               waits(static_cast<int>(first.size())) + choose(2) + count(3) +
                               balls({1, 2, 3}) + waits(static_cast<int>(second.size())) +
                               exit_click;
    const run_result r = run_quendaro(script);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(panel_lines(r.trace), first + second);
}

// Going back a step, the panel shows the counts of the wait it lands on: a walk through each
// lesson, forward one step at a time and now and then back, against the model's waits.
struct walk_case {
    const char* name;
    method_case lesson;
    std::string moves; // f: on to the next step, b: back to the one before
};

void PrintTo(const walk_case& c, std::ostream* os) {
    *os << c.name;
}

class PanelGoingBack : public testing::TestWithParam<walk_case> {};

TEST_P(PanelGoingBack, ShowsTheCountsOfTheWaitItLandsOn) {
    const panels steps = model(GetParam().lesson);
    std::string script = choose(GetParam().lesson.lesson) + entry(GetParam().lesson);
    panels expected{steps[0]};
    std::vector<int> backs; // the step each going back lands on
    std::size_t at = 0;
    for (char move : GetParam().moves) {
        if (move == 'f') {
            script += waits(1) + "wait\n";
            ++at;
        } else {
            script += "back\n";
            --at;
            backs.push_back(static_cast<int>(at) + 1);
        }
        ASSERT_LT(at, steps.size());
        expected.push_back(steps[at]);
    }
    const run_result r =
        run_quendaro(script + waits(static_cast<int>(steps.size() - at)) + exit_click);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (std::size_t k = at + 1; k < steps.size(); ++k) expected.push_back(steps[k]);
    // Each back line is followed by the panel of the step it names.
    std::vector<int> traced_backs;
    const std::vector<std::string> l = lines_of(r.trace);
    for (std::size_t k = 0; k < l.size(); ++k) {
        std::istringstream in(l[k]);
        long t;
        std::string what;
        int step = 0;
        if (!(in >> t >> what >> step) || what != "back") continue;
        traced_backs.push_back(step);
        ASSERT_LT(k + 1, l.size());
        EXPECT_EQ(l[k + 1].rfind(std::to_string(t) + " panel " + std::to_string(step) + " ", 0), 0u)
            << l[k + 1];
    }
    EXPECT_EQ(traced_backs, backs);
    // The panel lines that follow an explanation, and those of the waits gone back to.
    panels traced;
    for (const std::string& line : l) {
        std::istringstream in(line);
        long t;
        std::string what;
        shown p{};
        if (in >> t >> what >> p.step >> p.line >> p.a >> p.b && what == "panel")
            traced.push_back(p);
    }
    EXPECT_EQ(traced, expected);
}

INSTANTIATE_TEST_SUITE_P(Lessons, PanelGoingBack,
                         testing::Values(walk_case{"Selection", cases[0], "fffbffbbfff"},
                                         walk_case{"Bubble", cases[4], "ffbfffbfbbff"},
                                         walk_case{"Insertion", cases[8], "fffffbbbfff"},
                                         walk_case{"Merge", cases[12], "fffbfffbbf"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
