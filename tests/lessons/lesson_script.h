// What the lesson tests share: scripts that drive the program as a student would (menu, count
// dialogs, keypad, waits), the lesson's part of a trace, and the screen a lesson should end on.
#pragma once

#include "support.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Script lines: the click on menu button k (1..4 the lessons); the exit button.
std::string choose(int k);
extern const std::string exit_click;
// The count dialog of the sorting lessons set to n, then OK; or Cancel.
std::string count(int n);
extern const std::string count_cancel;
// The two-count dialog of the merge lesson set to na and nb, then OK; or Cancel.
std::string counts(int na, int nb);
extern const std::string counts_cancel;
// Keys in the numbers on the keypad, each followed by OK; the keypad's CANCEL.
std::string balls(const std::vector<int>& numbers);
extern const std::string keypad_cancel;
// n waits ended by a key (a space), so that a wait too many stalls the script.
std::string waits(int n);

// The lesson's part of a trace, in order: every triplex text (titles, prompts, explanations)
// as "X Y COLOUR FONT SIZE HJUST VJUST TEXT", and every ball drawn on a lesson row as
// "ball PLACE ROW COLOUR NUMBER". Empty texts draw nothing and are left out.
struct event {
    long t = 0; // the virtual clock, ms
    std::string what;
};
std::vector<event> lesson_events(const std::string& trace);
std::vector<std::string> whats(const std::vector<event>& events);
// The clock of the first event that is exactly what, from index from on; -1 when none is.
long clock_of(const std::vector<event>& events, const std::string& what, std::size_t from = 0);
// How many events are exactly what.
int occurrences(const std::vector<event>& events, const std::string& what);

// Expected events.
std::string title(int x, const std::string& s);
std::string line(int n, int color, const std::string& s); // panel line 1..3
std::vector<std::string> lines(int color, const std::string& s1, const std::string& s2 = "",
                               const std::string& s3 = "");
std::string ball(int place, int row, int color, int nr);
std::vector<std::string> menu_titles();
// Joins event lists.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);

// A ball of the screen a lesson should end on: its number and colour at place p of a row.
struct shown_ball {
    int place, row, nr, color;
};
// The whole screen as it should be: black, the balls, and the white end message on panel line 1.
std::vector<std::uint8_t> expected_screen(const std::vector<shown_ball>& row,
                                          const std::string& end_message);
// One row of balls all of one colour, numbers from the left.
std::vector<shown_ball> row_of(int row, int color, const std::vector<int>& numbers);
// The first screen row (0..479) where two screens differ, -1 when they are equal.
int first_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// One whole lesson from the menu click to the return to the menu: choose lesson k, run the entry
// script (count dialog and keypad), then end as many waits as the expected script has
// explanations, snapping the screen at the last one, and leave through the exit button.
struct lesson_run {
    run_result r;
    std::vector<event> events;
    std::vector<std::uint8_t> end_screen;
};
lesson_run run_lesson(int k, const std::string& entry, const std::vector<std::string>& expected);
// The same with the number of waits given.
lesson_run run_lesson(int k, const std::string& entry, int waits);
// A case of a sorting lesson: the numbers keyed in, the lesson's part of the trace it must give,
// and the numbers of its final row from the left.
struct sort_case {
    const char* name;
    std::vector<int> input;
    std::vector<std::string> expected;
    std::vector<int> sorted;
};
void PrintTo(const sort_case& c, std::ostream* os);
// Runs sorting lesson k on the case from the menu click back to the menu, and checks that it ends
// with exit code 0 and draws exactly the expected script between the menu's titles.
lesson_run run_sort_case(int k, const sort_case& c);

// The number of waits an expected script asks for: one per explanation, the last included.
int waits_in(const std::vector<std::string>& expected);
