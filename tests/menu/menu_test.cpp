// The program body and the main menu, driven through the headless screen as a user would.
#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Presses and releases inside the exit button. A run whose script lacks it, or never reaches it,
// ends with 3 instead of 0.
const std::string exit_click = "click 540 420\n";

// The menu's texts in drawing order, as texts_of gives them: x, y, colour, font, size, the two
// justifications, then the words. A caption sits 2 right of and 2 above its button's centre, so
// the button from 195,190 to 445,210 gives 322,198.
std::vector<std::string> menu_texts() {
    return {
        "text 320 50 0 1 4 1 1 Alege unul dintre algoritmii",
        "text 320 110 0 1 4 1 1  de mai jos:",
        "text 322 198 8 2 5 1 1 Sortare prin selectia minimului",
        "text 322 238 8 2 5 1 1 Sortare prin bubble-sort",
        "text 322 278 8 2 5 1 1 Sortare prin insertie",
        "text 322 318 8 2 5 1 1 Interclasarea a doua shiruri",
        "text 542 418 8 2 5 1 1 Iesire",
    };
}

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A press redraws the caption in colour 15 and the end of the press in colour 8, so one push adds
// these two texts to the trace.
const std::vector<std::string> exit_pushed = {"text 542 418 15 2 5 1 1 Iesire",
                                              "text 542 418 8 2 5 1 1 Iesire"};

TEST(Menu, ExitButtonEndsWithZeroAfterDrawingTheMenu) {
    const run_result r = run_quendaro(exit_click);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(texts_of(r.trace), with(menu_texts(), exit_pushed));
    EXPECT_EQ(r.out, "");
}

TEST(Menu, ScreenIsCyanWithLightGreyButtons) {
    const run_result r = run_quendaro("snap menu.png\n" + exit_click);
    ASSERT_EQ(r.exit_code, 0);
    const auto px = read_snapshot(r.dir + "/menu.png");
    // read_snapshot returns an empty vector on failure, so this must stop the test before at()
    // indexes the pixels.
    ASSERT_EQ(px.size(), 640u * 480u);
    auto at = [&](int x, int y) { return px[y * 640 + x]; };
    EXPECT_EQ(at(5, 5), 3);
    EXPECT_EQ(at(630, 470), 3);
    for (int k = 0; k < 4; ++k) {
        // The buttons stand 40 pixels apart; this point is 2 pixels in from the top left corner of
        // button k, clear of the caption.
        EXPECT_EQ(at(197, 192 + 40 * k), 7);
        EXPECT_EQ(at(300, 190 + 40 * k), 15); // raised: white top edge
        EXPECT_EQ(at(300, 210 + 40 * k), 8);  // dark grey bottom edge
    }
    EXPECT_EQ(at(502, 402), 7);
    int black = 0;
    for (int y = 20; y < 140; ++y)
        for (int x = 0; x < 640; ++x) black += at(x, y) == 0;
    EXPECT_GT(black, 200); // the two title lines
}

TEST(Menu, PressDraggedOffStillChooses) {
    const run_result r = run_quendaro("move 540 420\npress\nmove 10 10\nrelease\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(texts_of(r.trace), with(menu_texts(), exit_pushed));
}

// The second click falls in the gap between the first two buttons, y 210 to 230; the third is on
// the first button's left edge, x 195, which does not count as inside.
TEST(Menu, PressOutsideAllButtonsDoesNothing) {
    const run_result r = run_quendaro("click 10 10\nclick 320 220\nclick 195 200\n" + exit_click);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(texts_of(r.trace), with(menu_texts(), exit_pushed));
}

// Both buttons show a push, the first one ending as the pointer leaves it, yet only the exit is
// carried out: the run ends with 0 and no lesson text follows.
TEST(Menu, PressEndingOnALaterButtonTakesTheLaterOne) {
    const run_result r = run_quendaro("move 300 320\npress\nmove 540 420\nrelease\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(texts_of(r.trace),
              with(menu_texts(), with({"text 322 318 15 2 5 1 1 Interclasarea a doua shiruri",
                                       "text 322 318 8 2 5 1 1 Interclasarea a doua shiruri"},
                                      exit_pushed)));
}

TEST(Menu, RightButtonIsNotTheLeft) {
    const run_result r = run_quendaro("move 540 420\nrpress\nrrelease\n");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "input script ended\n");
    EXPECT_EQ(texts_of(r.trace), menu_texts());
}

// The script runs out inside the lesson, hence the 3. The trace up to then still shows the caption
// pushed, released, and the next entry at clock 200.
TEST(Menu, LessonStarts200msAfterTheRelease) {
    const run_result r = run_quendaro("move 300 200\npress\nrelease\n");
    EXPECT_EQ(r.exit_code, 3);
    const auto lines = lines_of(r.trace);
    const std::string released = "0 text 322 198 8 2 5 1 1 Sortare prin selectia minimului";
    auto it = std::find(lines.begin(), lines.end(),
                        "0 text 322 198 15 2 5 1 1 Sortare prin selectia minimului");
    ASSERT_NE(it, lines.end());
    ASSERT_EQ(*++it, released);
    ASSERT_NE(++it, lines.end());
    // The space is part of the comparison, so a clock of 2000 would not pass for 200.
    EXPECT_EQ(it->substr(0, 4), "200 ") << *it;
}

TEST(Menu, MissingPointerEndsWithTwoBeforeDrawing) {
    const run_result r = run_quendaro("nomouse\n" + exit_click);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // An empty trace shows that the program gave up before the first text of the menu.
    EXPECT_EQ(r.trace, "");
}

TEST(Menu, MissingDisplayEndsWithOneAndTheReason) {
    const run_result r = run_quendaro("nodisplay\n" + exit_click);
    EXPECT_EQ(r.exit_code, 1);
    const auto lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
    EXPECT_EQ(r.trace, "");
}

TEST(HeadlessScript, UsedUpWhileWaitingEndsWithThree) {
    const run_result r = run_quendaro("move 100 100\n");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "input script ended\n");
}

// The menu does not take the key, so the exit click behind it is never reached and the run ends
// with its own message, distinct from that of a script used up.
TEST(HeadlessScript, KeysTheProgramNeverReadsStall) {
    const run_result r = run_quendaro("key 13\n" + exit_click);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "input script stalled\n");
}

TEST(HeadlessScript, BadLineIsNamed) {
    const run_result r = run_quendaro("move 1\n");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
}

TEST(HeadlessScript, CommentsAndBlankLinesAreSkipped) {
    const run_result r = run_quendaro("# a comment\n\n   \n" + exit_click);
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

} // namespace
