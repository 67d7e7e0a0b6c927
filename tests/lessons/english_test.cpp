// The lessons in English: the same run as in Romanian, every text at the same place, in the
// same colour and font and at the same moment, each one translated whole; and the screen of a
// step, its explanation in English.
#include "lesson_script.h"

#include "graph/catalogues/catalogue.h"
#include "graph/graph.h"
#include "graph/language.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace {

// Input for one lesson that is played in both languages. The lesson number is its place in the
// menu, counted from 1, and title is the English heading the lesson must draw exactly once.
struct english_case {
    const char* name;
    int lesson;
    std::string entry; // the count dialog and the keypad
    const char* title;
};

void PrintTo(const english_case& c, std::ostream* os) {
    *os << c.name;
}

const std::string english = "--lang en";

// The texts English is not spoken in: every msgid its translation changes.
std::set<std::string> romanian_texts() {
    std::set<std::string> texts;
    for (std::size_t i = 0; i < catalogue_count; ++i) {
        if (std::string_view(catalogues[i].code) != "en") continue;
        // Entries whose translation equals the msgid are left out. Such a text is right in both
        // languages, and keeping it would make the check for leftover Romanian fail on a correct
        // run.
        for (std::size_t e = 0; e < catalogues[i].size; ++e)
            if (std::string_view(catalogues[i].entries[e].msgid) != catalogues[i].entries[e].msgstr)
                texts.insert(catalogues[i].entries[e].msgid);
    }
    return texts;
}

// Switches this process to English for one lookup and then to Romanian, whatever was set before.
// The result is copied into a string before the second switch, so it does not depend on what tr
// returns afterwards.
std::string english_of(const std::string& text) {
    SetLanguage("en");
    const std::string translated = tr(text.c_str());
    SetLanguage("ro");
    return translated;
}

class EnglishLesson : public testing::TestWithParam<english_case> {};

// Plays one script in both languages and compares the traces line by line. The clock is part of a
// line, so a translation that changed the number or the timing of the drawn texts fails here.
TEST_P(EnglishLesson, DrawsTheRomanianRunsTextsTranslatedInTheirPlaces) {
    const english_case& c = GetParam();
    // As many waits as the lesson has explanations, counted on a Romanian run given plenty.
    const run_result probe = run_quendaro(choose(c.lesson) + c.entry + waits(400));
    // An explanation is recognised by its first panel line, so n is also the number of keys that
    // take the lesson from its start to its end.
    const int n = waits_in(whats(lesson_events(probe.trace)));
    ASSERT_GT(n, 2);

    const std::string script = choose(c.lesson) + c.entry + waits(n) + exit_click;
    const run_result ro = run_quendaro(script);
    const run_result en = run_quendaro(script, with_args(english));
    ASSERT_EQ(ro.exit_code, 0) << ro.err;
    ASSERT_EQ(en.exit_code, 0) << en.err;

    const auto ro_lines = lines_of(ro.trace), en_lines = lines_of(en.trace);
    // This has to stop the test, since the loop below uses one index for both vectors.
    ASSERT_EQ(ro_lines.size(), en_lines.size());
    const std::set<std::string> romanian = romanian_texts();
    int translated = 0;
    for (std::size_t i = 0; i < ro_lines.size(); ++i) {
        drawn r, e;
        // A line that is not a drawn text has nothing to translate, so both runs must agree on it
        // to the character.
        if (!parse_drawn(ro_lines[i], r)) {
            EXPECT_EQ(en_lines[i], ro_lines[i]) << "line " << i + 1;
            continue;
        }
        ASSERT_TRUE(parse_drawn(en_lines[i], e)) << "line " << i + 1 << ": " << en_lines[i];
        EXPECT_EQ(e.s, english_of(r.s)) << "line " << i + 1;
        EXPECT_EQ(romanian.count(e.s), 0u) << "line " << i + 1 << " left in Romanian: " << e.s;
        translated += e.s != r.s;
        // The text has been checked by now. Making it equal leaves only the other recorded
        // properties, such as clock, place and colour, to differ in the comparison below.
        e.s = r.s;
        EXPECT_EQ(e, r) << "line " << i + 1 << ": " << en_lines[i];
    }
    // Each of the n explanations has at least one line to translate, and the menu and the heading
    // come on top, so the total must exceed n.
    EXPECT_GT(translated, n);
    EXPECT_EQ(occurrences(lesson_events(en.trace), title(c.lesson == 4 ? 90 : 20, c.title)), 1)
        << en.trace;
}

// The inputs lead the lessons into different branches. Inserting 14, 3, 27, 9 puts 3 before 14,
// leaves 27 at the end and places 9 between 3 and 14. Merging the sorted rows 2 8 and 1 6 9 uses
// up the first row and leaves 9 over; with 5 7 9 and 1 4 the second row is used up first.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnglishLesson,
    testing::Values(english_case{"SelectionKeepsAndExchanges", 1, count(3) + balls({1, 3, 2}),
                                 "Sorting by selecting the minimum"},
                    english_case{"SelectionOfSignedNumbers", 1, count(4) + balls({-5, 40, 7, 0}),
                                 "Sorting by selecting the minimum"},
                    english_case{"BubbleExchangesAtTheLastPair", 2, count(3) + balls({3, 1, 2}),
                                 "Sorting by the Bubble-Sort method"},
                    english_case{"BubbleWithEqualNumbers", 2, count(4) + balls({2, 1, 3, 3}),
                                 "Sorting by the Bubble-Sort method"},
                    english_case{"InsertionAtTheStartAtTheEndAndBetween", 3,
                                 count(4) + balls({14, 3, 27, 9}), "Sorting by insertion"},
                    english_case{"InsertionOfEqualNumbers", 3, count(3) + balls({5, 5, -1}),
                                 "Sorting by insertion"},
                    english_case{"MergeEndsWithTheSecondRow", 4,
                                 counts(2, 3) + balls({8, 2}) + balls({6, 1, 9}),
                                 "Merging two sequences"},
                    english_case{"MergeEndsWithTheFirstRow", 4,
                                 counts(3, 2) + balls({5, 7, 9}) + balls({1, 4}),
                                 "Merging two sequences"}),
    [](const auto& info) { return std::string(info.param.name); });

// A step of a lesson, snapped in both languages.
struct step_case {
    const char* name;
    int lesson;
    std::string entry;
    int waits; // ended before the snapshot
    int color;
    // Element i is expected at y = 300 + 30 * i, so the order here is the order on the screen.
    std::vector<std::string> english; // the panel's lines at the step
};

void PrintTo(const step_case& c, std::ostream* os) {
    *os << c.name;
}

class EnglishStep : public testing::TestWithParam<step_case> {};

TEST_P(EnglishStep, ShowsTheRomanianScreenWithTheExplanationInEnglish) {
    const step_case& c = GetParam();
    // The snapshot is taken while the explanation after c.waits ended ones is still showing.
    // Escape at that wait then ends the program, so the rest of the lesson needs no script.
    const std::string script =
        choose(c.lesson) + c.entry + waits(c.waits) + "snap step.png\nkey 27\n";
    const run_result ro = run_quendaro(script);
    const run_result en = run_quendaro(script, with_args(english));
    ASSERT_EQ(ro.exit_code, 0) << ro.err;
    ASSERT_EQ(en.exit_code, 0) << en.err;
    const auto ro_screen = read_snapshot(ro.dir + "/step.png");
    const auto en_screen = read_snapshot(en.dir + "/step.png");
    ASSERT_FALSE(en_screen.empty());

    // Above the message panel, the screens are the same.
    const std::size_t panel = 300 * screen_width;
    // Pixels are stored row by row, one byte each, so the first 300 * screen_width of them are the
    // rows above the panel.
    EXPECT_TRUE(std::equal(ro_screen.begin(), ro_screen.begin() + panel, en_screen.begin()));
    // The panel holds the English lines alone, as the lessons write them.
    const std::vector<std::uint8_t> expected = expected_screen({}, "");
    // expected_screen has just cleared the in-process screen and set the font and the
    // justification of the panel, so only the colour and the lines are still to be set. Calling it
    // later would wipe these lines out.
    SetColor(c.color);
    for (std::size_t i = 0; i < c.english.size(); ++i)
        OutTextXY(20, 300 + 30 * static_cast<int>(i), c.english[i]);
    EXPECT_TRUE(std::equal(screen_pixels() + panel, screen_pixels() + screen_width * screen_height,
                           en_screen.begin() + panel));
    // The Romanian panel has to differ, or the match above would say nothing about the language
    // option.
    EXPECT_FALSE(std::equal(ro_screen.begin() + panel, ro_screen.end(), en_screen.begin() + panel));
}

// The number of waits picks the step. In the merge case the rows are shown sorted as 2 8 and 6 9:
// the first wait is at the sorting message, the second at the comparison, and after both the panel
// says that the green 2 is smaller than 6.
INSTANTIATE_TEST_SUITE_P(
    Lessons, EnglishStep,
    testing::Values(step_case{"Selection",
                              1,
                              count(3) + balls({23, 8, -4}),
                              1,
                              10,
                              {"The minimum has been found (the green ball).",
                               "The red ball is exchanged with the green one."}},
                    step_case{"Bubble",
                              2,
                              count(3) + balls({12, 30, 5}),
                              1,
                              15,
                              {"The order of the two is right, so we do not",
                               "exchange them and go on to the next ones"}},
                    step_case{"Insertion",
                              3,
                              count(3) + balls({14, 3, 27}),
                              4,
                              10,
                              {"The green ball is smaller than all those in",
                               "the final row; it must be inserted at the start,",
                               "before the red ball"}},
                    step_case{"Merge",
                              4,
                              counts(2, 2) + balls({8, 2}) + balls({6, 9}),
                              2,
                              10,
                              {"The green ball (of the first row) is smaller,",
                               "so we move it to the final row"}}),
    [](const auto& info) { return std::string(info.param.name); });

// How a run chooses its language: --lang, else the first of the environment's variables that is
// set, as gettext reads them.
struct choice_case {
    const char* name;
    // args is the command line, and env holds NAME=value settings separated by spaces.
    std::string args, env;
    bool english;
};

void PrintTo(const choice_case& c, std::ostream* os) {
    *os << c.name;
}

class LanguageChoice : public testing::TestWithParam<choice_case> {};

TEST_P(LanguageChoice, ShowsTheMenuInTheLanguageChosen) {
    const choice_case& c = GetParam();
    run_setup setup = with_args(c.args);
    setup.env = c.env;
    const run_result r = run_quendaro(exit_click, setup);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto events = whats(lesson_events(r.trace));
    ASSERT_FALSE(events.empty());
    // The menu is the first thing drawn, so its first title line is enough to tell the language.
    // Only the text differs between the two; the numbers before it are the same.
    EXPECT_EQ(events.front(),
              c.english ? "320 50 0 1 4 1 1 Choose one of the algorithms" : menu_titles().front());
}

// The order of precedence these cases pin down is --lang, LANGUAGE, LC_ALL, LC_MESSAGES, LANG. A
// variable set to C still counts as set: LC_MESSAGES=C hides LANG=en_US.UTF-8 and gives Romanian.
// LANGUAGE may be a list, and in fr:en the entry fr is passed over and en is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    testing::Values(
        choice_case{"NothingChosen", "", "", false},
        choice_case{"LangOptionEnglish", "--lang en", "", true},
        choice_case{"LangOptionAfterAnEqualsSign", "--lang=en", "", true},
        choice_case{"LangOptionRomanianOverTheEnvironment", "--lang ro",
                    "LANGUAGE=en LANG=en_US.UTF-8", false},
        choice_case{"LangOptionEnglishOverTheEnvironment", "--speed 2 --lang en",
                    "LANGUAGE=ro LANG=ro_RO.UTF-8", true},
        choice_case{"LangEnglish", "", "LANG=en_US.UTF-8", true},
        choice_case{"LangC", "", "LANG=C", false},
        choice_case{"LangPosix", "", "LANG=POSIX", false},
        choice_case{"LcMessagesEnglish", "", "LC_MESSAGES=en_GB.UTF-8", true},
        choice_case{"LcMessagesBeforeLang", "", "LC_MESSAGES=C LANG=en_US.UTF-8", false},
        choice_case{"LcAllEnglish", "", "LC_ALL=en_GB.UTF-8 LANG=ro_RO.UTF-8", true},
        choice_case{"LcAllBeforeLcMessages", "", "LC_ALL=C LC_MESSAGES=en_US.UTF-8", false},
        choice_case{"LanguageEnglish", "", "LANGUAGE=en LC_ALL=ro_RO.UTF-8", true},
        choice_case{"LanguageBeforeLcAll", "", "LANGUAGE=ro LC_ALL=en_US.UTF-8", false},
        choice_case{"LanguageListFirstKnownEntry", "", "LANGUAGE=fr:en", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
