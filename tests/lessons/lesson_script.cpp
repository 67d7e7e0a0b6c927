/*
 * Builds input scripts for the program and reduces what a run recorded to short strings that tests
 * can compare. The click builders give script text, run_lesson joins it and passes it to
 * run_quendaro, and lesson_events turns the resulting trace into events. The builders of expected
 * strings write the same format as lesson_events, so the two sides must change together. Expected
 * screens are drawn in this process on one shared screen, which is started once and cleared for
 * each new picture.
 */
#include "lesson_script.h"

#include "support.h"

#include "bile/bile.h"
#include "graph/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

std::string click(int x, int y) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A count of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Centres of the keypad's keys.
std::string digit_key(int d) {
    if (d == 0) return click(512, 412);
    // Digits rise from the bottom row up, three to a row. For 5, row and col are both 1, which
    // gives a click at 512, 342.
    const int row = (d - 1) / 3, col = (d - 1) % 3;
    return click(477 + 35 * col, 377 - 35 * row);
}
std::string sign_key() {
    return click(477, 412);
}
std::string ok_key() {
    return click(582, 360);
}

// The lessons' ball rows; a ball's number is drawn one pixel right of and below its centre.
bool on_lesson_row(int text_y) {
    // A number drawn at another height is dropped by lesson_events, which keeps balls on their way
    // between rows out of the events.
    const int rows[] = {70, 80, 160, 200, 250};
    return std::find(std::begin(rows), std::end(rows), text_y - 1) != std::end(rows);
}

// The in-process screen on which expected screens are drawn.
void reference_screen() {
    static bool started = false;
    if (started) return;
    start_headless("");
    started = true;
}

} // namespace

const std::string exit_click = click(540, 420);
const std::string count_cancel = click(380, 275);
const std::string counts_cancel = click(355, 280);
const std::string keypad_cancel = click(530, 447);

std::string choose(int k) {
    return click(320, 200 + 40 * (k - 1));
}

std::string count(int n) {
    // The clicks assume that the dialog opens at 9: count(3) lowers it six times and count(12)
    // raises it three times before confirming.
    return (n < 9 ? repeat(click(357, 239), 9 - n) : repeat(click(377, 239), n - 9)) +
           click(260, 275);
}

// Both counts are taken to open at 5. For counts(15, 2) the second is lowered three times, and
// then the first is raised ten times.
std::string counts(int na, int nb) {
    // Lower first, so that raising never meets the limit on the sum.
    std::string s =
        repeat(click(357, 219), std::max(0, 5 - na)) + repeat(click(357, 249), std::max(0, 5 - nb));
    s +=
        repeat(click(377, 219), std::max(0, na - 5)) + repeat(click(377, 249), std::max(0, nb - 5));
    return s + click(235, 280);
}

// Numbers must lie between -99 and 99, as at most two digits are keyed. The sign goes first, so
// -40 is sign, 4, 0, OK. A zero is OK alone, with no digit.
std::string balls(const std::vector<int>& numbers) {
    std::string s;
    for (int v : numbers) {
        if (v < 0) s += sign_key();
        const int a = std::abs(v);
        if (a >= 10) s += digit_key(a / 10);
        if (a != 0) s += digit_key(a % 10);
        s += ok_key();
    }
    return s;
}

std::string waits(int n) {
    return repeat("key 32\n", n);
}

std::vector<event> lesson_events(const std::string& trace) {
    std::vector<event> events;
    for (const auto& l : lines_of(trace)) {
        drawn t;
        if (!parse_drawn(l, t)) continue;
        std::ostringstream what;
        // Font 1 marks headings, prompts and explanations. Ball numbers are in font 0 and centred,
        // and are told from other such texts by their row: the keypad's preview at y = 306 is left
        // out.
        if (t.font == 1 && !t.s.empty()) {
            what << t.x << ' ' << t.y << ' ' << t.color << " 1 " << t.size << ' ' << t.h << ' '
                 << t.v << ' ' << t.s;
        } else if (t.font == 0 && t.h == 1 && t.v == 1 && on_lesson_row(t.y)) {
            // A ball between places (none should be) shows its x instead of its place.
            const int x = t.x - 1;
            what << "ball ";
            // Place p has its centre at x = 36 * p - 16, so x = 56 gives place 2. expected_screen
            // uses the same formula the other way round.
            if ((x + 16) % 36 == 0)
                what << (x + 16) / 36;
            else
                what << 'x' << x;
            what << ' ' << t.y - 1 << ' ' << t.color << ' ' << t.s;
        } else {
            continue;
        }
        events.push_back({t.t, what.str()});
    }
    return events;
}

std::vector<std::string> whats(const std::vector<event>& events) {
    std::vector<std::string> w;
    for (const auto& e : events) w.push_back(e.what);
    return w;
}

// Searching from an index lets a caller find a later repeat of the same text. The result is -1
// when there is none.
long clock_of(const std::vector<event>& events, const std::string& what, std::size_t from) {
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].what == what) return events[i].t;
    return -1;
}

int occurrences(const std::vector<event>& events, const std::string& what) {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const event& e) { return e.what == what; }));
}

std::string title(int x, const std::string& s) {
    return std::to_string(x) + " 20 15 1 4 0 2 " + s;
}

// n counts from 1, so the panel's lines lie at y = 300, 330 and 360.
std::string line(int n, int color, const std::string& s) {
    return "20 " + std::to_string(270 + 30 * n) + " " + std::to_string(color) + " 1 3 0 2 " + s;
}

std::vector<std::string> lines(int color, const std::string& s1, const std::string& s2,
                               const std::string& s3) {
    std::vector<std::string> l{line(1, color, s1)};
    if (!s2.empty()) l.push_back(line(2, color, s2));
    if (!s3.empty()) l.push_back(line(3, color, s3));
    return l;
}

std::string ball(int place, int row, int color, int nr) {
    return "ball " + std::to_string(place) + " " + std::to_string(row) + " " +
           std::to_string(color) + " " + std::to_string(nr);
}

std::vector<std::string> menu_titles() {
    // The second text begins with a space of its own, hence the two spaces after the last number.
    return {"320 50 0 1 4 1 1 Alege unul dintre algoritmii", "320 110 0 1 4 1 1  de mai jos:"};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::uint8_t> expected_screen(const std::vector<shown_ball>& row,
                                          const std::string& end_message) {
    reference_screen();
    ClearDevice();
    for (const auto& b : row) {
        bila ball;
        ball.setxy(36 * b.place - 16, b.row);
        ball.setnr(b.nr);
        ball.drawcolor(b.color);
    }
    // Must match the style in line(): font 1, size 3, justification 0 and 2.
    SetTextStyle(1, 0, 3);
    SetTextJustify(0, 2);
    SetColor(15);
    OutTextXY(20, 300, end_message);
    // The pixels are copied, because the next call draws over the same screen.
    return {screen_pixels(), screen_pixels() + screen_width * screen_height};
}

std::vector<shown_ball> row_of(int row, int color, const std::vector<int>& numbers) {
    std::vector<shown_ball> r;
    for (std::size_t p = 0; p < numbers.size(); ++p)
        r.push_back({static_cast<int>(p) + 1, row, numbers[p], color});
    return r;
}

// Returns the row of the first differing pixel, or -1 when there is none. Different sizes give 0,
// the same as a difference in the top row.
int first_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<int>(i / screen_width);
    return -1;
}

int waits_in(const std::vector<std::string>& expected) {
    // The colour passed here does not matter, since the cut keeps only the position.
    const std::string first = line(1, 0, "").substr(0, 7); // "20 300 "
    return static_cast<int>(std::count_if(expected.begin(), expected.end(), [&](const auto& e) {
        return e.compare(0, first.size(), first) == 0;
    }));
}

lesson_run run_lesson(int k, const std::string& entry, const std::vector<std::string>& expected) {
    return run_lesson(k, entry, waits_in(expected));
}

lesson_run run_lesson(int k, const std::string& entry, int n) {
    lesson_run run;
    // The snapshot comes before the last wait is ended, while the closing message is still on the
    // screen. After that wait the menu returns and the click leaves it.
    run.r =
        run_quendaro(choose(k) + entry + waits(n - 1) + "snap end.png\n" + waits(1) + exit_click);
    run.events = lesson_events(run.r.trace);
    run.end_screen = read_snapshot(run.r.dir + "/end.png");
    return run;
}

void PrintTo(const sort_case& c, std::ostream* os) {
    *os << c.name;
}

lesson_run run_sort_case(int k, const sort_case& c) {
    const int n = static_cast<int>(c.input.size());
    lesson_run run = run_lesson(k, count(n) + balls(c.input), c.expected);
    // EXPECT and not ASSERT: GoogleTest's fatal checks need a function returning void, and this
    // one hands the run back for further checks.
    EXPECT_EQ(run.r.exit_code, 0) << run.r.err;
    EXPECT_EQ(whats(run.events), menu_titles() + c.expected + menu_titles());
    return run;
}
