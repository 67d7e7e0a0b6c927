// The three fonts: every code page 437 code has its cell, a text lands on the same pixels every
// time, the justification puts the box where it belongs, and every text of the lesson program
// fits where the program draws it.
#include "graph/graph.h"
#include "graph/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Draws text on a fresh headless screen and judges it by the lit pixels, which ink_on_screen sums
// up as a bounding box and a count. Solid blocks, whose size is known exactly, check scaling and
// justification; the stroked fonts are compared with their own measured width and height or with
// another drawing of the same text. clear_screen has to come before a drawing that is to be
// measured, since ink adds up otherwise. A table of the program's own texts follows, with the
// place of each and the room it must stay in.
constexpr int bitmap = 0;
constexpr int triplex = 1;
constexpr int small = 2;

// The parameter order differs from that of textsettings, where the direction comes second. The
// defaults mean left, top and horizontal: the reference point is the top left pixel of the text's
// box.
textsettings style(int font, int size, int horiz = 0, int vert = 2, int direction = 0) {
    return {font, direction, size, horiz, vert};
}

// A fresh, black headless screen.
void clear_screen() {
    // The environment is set before InitGraph; removing the input and the trace keeps values from
    // outside the test away from the screen.
    setenv("QUENDARO_VIDEO", "headless", 1);
    unsetenv("QUENDARO_INPUT");
    unsetenv("QUENDARO_TRACE");
    int driver = 0, mode = 0;
    InitGraph(driver, mode, "");
}

struct rect {
    // Both corners belong to the rectangle, so its width is x2 - x1 + 1.
    int x1, y1, x2, y2;
    bool operator==(const rect&) const = default;
};

// The rectangle the lit pixels of the screen cover, and how many there are.
struct ink {
    // Starts inside out, so the first lit pixel sets all four sides through min and max. On a
    // black screen it stays so, with count 0.
    rect box{screen_width, screen_height, -1, -1};
    int count = 0;
};

ink ink_on_screen() {
    ink k;
    const std::uint8_t* px = screen_pixels();
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            if (!px[y * screen_width + x]) continue;
            k.box = {std::min(k.box.x1, x), std::min(k.box.y1, y), std::max(k.box.x2, x),
                     std::max(k.box.y2, y)};
            ++k.count;
        }
    return k;
}

bool inside(const rect& r, const rect& outer) {
    // Touching edges count as inside. The inside-out box of a black screen also passes for a
    // rectangle on the screen, so a caller that needs ink has to check the count as well.
    return r.x1 >= outer.x1 && r.y1 >= outer.y1 && r.x2 <= outer.x2 && r.y2 <= outer.y2;
}

std::vector<std::uint8_t> screen_copy() {
    return {screen_pixels(), screen_pixels() + screen_width * screen_height};
}

std::string printable_codes() {
    std::string s;
    // Codes 33 to 126, the 94 visible ones of ASCII; the space at 32 is left out.
    for (int c = 33; c < 127; ++c) s += static_cast<char>(c);
    return s;
}

class Text : public ::testing::Test {
  protected:
    void SetUp() override { clear_screen(); }
};

TEST_F(Text, FullBlockCellIsSolidAtEverySize) {
    for (int n = 1; n <= 10; ++n) {
        clear_screen();
        text_draw(100, 50, "\xDB", style(bitmap, n), 15);
        const ink k = ink_on_screen();
        // At size 3 the block runs from 100 to 123 and from 50 to 73. The count of 64 * 9 = 576
        // equals the area of that box, so there are no holes.
        EXPECT_EQ(k.box, (rect{100, 50, 100 + 8 * n - 1, 50 + 8 * n - 1})) << "size " << n;
        EXPECT_EQ(k.count, 64 * n * n) << "size " << n;
    }
}

// The 8x8 cell at (x, y) as 64 bits, top row in the high byte.
std::uint64_t cell_at(int x, int y) {
    // Shifting in 64 pixels row by row leaves the top left one in bit 63; a lit pixel of whatever
    // colour counts as 1.
    std::uint64_t bits = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) bits = bits << 1 | (GetPixel(x + col, y + row) != 0);
    return bits;
}

TEST_F(Text, EveryCodeHasACellAndOnlyTheBlanksAreEmpty) {
    std::set<std::uint64_t> printable;
    for (int code = 0; code < 256; ++code) {
        clear_screen();
        // Built with a length, so that code 0 is a text of one character; as a C string it would
        // be empty.
        text_draw(100, 100, std::string(1, static_cast<char>(code)), style(bitmap, 1), 15);
        const ink k = ink_on_screen();
        const bool blank = code == 0 || code == ' ' || code == 255;
        EXPECT_EQ(k.count == 0, blank) << "code " << code;
        if (k.count) {
            EXPECT_TRUE(inside(k.box, {100, 100, 107, 107})) << "code " << code;
        }
        // A set holds equal cells once, so 94 entries at the end mean that the codes 33 to 126 all
        // look different.
        if (code > ' ' && code < 127) printable.insert(cell_at(100, 100));
    }
    EXPECT_EQ(printable.size(), 94u) << "two printable codes share a cell";
}

TEST_F(Text, FourFullBlocksWipeEveryCountOfTheDialog) {
    for (int count = 2; count <= 17; ++count) {
        clear_screen();
        text_draw(320, 220, std::to_string(count), style(bitmap, 1, 1, 1), 15);
        // Centred on the same point, four blocks cover 320 - 16 = 304 to 335, while a count of two
        // digits covers 312 to 327, and both are 8 pixels high.
        text_draw(320, 220, "\xDB\xDB\xDB\xDB", style(bitmap, 1, 1, 1), 0);
        EXPECT_EQ(ink_on_screen().count, 0) << "count " << count;
    }
}

// A text drawn again in black at the same place leaves a black screen, at every size.
struct erase_case {
    const char* name;
    textsettings ts;
    int x, y;
    std::string text;
};

void PrintTo(const erase_case& c, std::ostream* os) {
    *os << c.name;
}

class Erase : public ::testing::TestWithParam<erase_case> {
  protected:
    void SetUp() override { clear_screen(); }
};

TEST_P(Erase, DrawingAgainInBlackLeavesNothing) {
    const erase_case& c = GetParam();
    for (int n = 1; n <= 10; ++n) {
        textsettings ts = c.ts;
        // The size in the table's row is replaced, so a row is tried at sizes 1 to 10 whatever
        // style() was given.
        ts.charsize = n;
        text_draw(c.x, c.y, c.text, ts, 14);
        const std::vector<std::uint8_t> once = screen_copy();
        EXPECT_GT(ink_on_screen().count, 0) << "size " << n;
        // Drawing again in the same colour must change nothing, which rules out a text that
        // toggles pixels instead of setting them.
        text_draw(c.x, c.y, c.text, ts, 14);
        EXPECT_EQ(screen_copy(), once) << "size " << n;
        text_draw(c.x, c.y, c.text, ts, 0);
        EXPECT_EQ(ink_on_screen().count, 0) << "size " << n;
    }
}

// The rows mix fonts, directions and justifications. The text centred on (630, 475) is cut by the
// screen edge, and the last row puts codes the small font has no glyph for around two letters it
// has.
INSTANTIATE_TEST_SUITE_P(
    Text, Erase,
    ::testing::Values(
        erase_case{"bitmap_centred", style(bitmap, 1, 1, 1), 320, 240, "Introdu nr. de elemente:"},
        erase_case{"bitmap_ball_number", style(bitmap, 1, 1, 1), 21, 201, "-99"},
        erase_case{"triplex_lesson_line", style(triplex, 3), 20, 300,
                   "S-a determinat minimul (bila verde)."},
        erase_case{"triplex_centred_title", style(triplex, 4, 1, 1), 320, 50,
                   "Alege unul dintre algoritmii"},
        erase_case{"small_caption", style(small, 5, 1, 1), 479, 410, "+|-"},
        erase_case{"small_right_bottom", style(small, 5, 2, 0), 600, 400, "Cancel"},
        erase_case{"vertical_triplex", style(triplex, 3, 0, 2, 1), 300, 470, "Bila verde"},
        erase_case{"vertical_bitmap", style(bitmap, 2, 1, 1, 1), 320, 240, "OK"},
        erase_case{"off_the_screen_edge", style(triplex, 3, 1, 1), 630, 475, "shirul final"},
        erase_case{"codes_a_stroked_font_lacks", style(small, 5), 100, 100, "\x80OK\xDB\x01"}),
    [](const auto& info) { return std::string(info.param.name); });

// Justification puts the reference point on the box's first, middle or last pixel.
struct justify_case {
    const char* name;
    // horiz is 0 for left, 1 for centre and 2 for right; vert is 0 for bottom, 1 for centre and 2
    // for top.
    int horiz, vert;
    rect box; // of two full blocks at size 2 (32 x 16) with the reference point at (300, 200)
};

void PrintTo(const justify_case& c, std::ostream* os) {
    *os << c.name;
}

class Justify : public ::testing::TestWithParam<justify_case> {
  protected:
    void SetUp() override { clear_screen(); }
};

TEST_P(Justify, BitmapBoxLiesWhereTheReferencePointSays) {
    const justify_case& c = GetParam();
    const textsettings ts = style(bitmap, 2, c.horiz, c.vert);
    text_draw(300, 200, "\xDB\xDB", ts, 15);
    const ink k = ink_on_screen();
    EXPECT_EQ(k.box, c.box);
    EXPECT_EQ(k.count, 32 * 16);
    EXPECT_EQ(text_width("\xDB\xDB", ts), 32);
    EXPECT_EQ(text_height("\xDB\xDB", ts), 16);
}

TEST_P(Justify, StrokedTextMovesByTheSameOffsetAsItsBox) {
    const justify_case& c = GetParam();
    const std::string s = "Bila (verde)";
    for (int font : {triplex, small}) {
        const textsettings left_top = style(font, 5);
        const textsettings justified = style(font, 5, c.horiz, c.vert);
        const int w = text_width(s, left_top), h = text_height(s, left_top);
        // The distance from the left or top edge to the reference point. The last pixel is w - 1
        // away, not w, because the box begins on its first pixel.
        const int dx = c.horiz == 1 ? w / 2 : c.horiz == 2 ? w - 1 : 0;
        const int dy = c.vert == 1 ? h / 2 : c.vert == 0 ? h - 1 : 0;
        clear_screen();
        text_draw(200, 200, s, left_top, 15);
        const std::vector<std::uint8_t> expected = screen_copy();
        clear_screen();
        // Moving the reference point by that distance has to cancel the justification, so the
        // screen must equal the left and top drawing pixel for pixel.
        text_draw(200 + dx, 200 + dy, s, justified, 15);
        EXPECT_EQ(screen_copy(), expected) << "font " << font;
    }
}

// For the box of 32 by 16 at (300, 200), centre starts at 300 - 16 = 284 and right at 300 - 31 =
// 269; vertically, centre starts at 200 - 8 = 192 and bottom at 200 - 15 = 185.
INSTANTIATE_TEST_SUITE_P(
    Text, Justify,
    ::testing::Values(justify_case{"left_bottom", 0, 0, {300, 185, 331, 200}},
                      justify_case{"left_centre", 0, 1, {300, 192, 331, 207}},
                      justify_case{"left_top", 0, 2, {300, 200, 331, 215}},
                      justify_case{"centre_bottom", 1, 0, {284, 185, 315, 200}},
                      justify_case{"centre_centre", 1, 1, {284, 192, 315, 207}},
                      justify_case{"centre_top", 1, 2, {284, 200, 315, 215}},
                      justify_case{"right_bottom", 2, 0, {269, 185, 300, 200}},
                      justify_case{"right_centre", 2, 1, {269, 192, 300, 207}},
                      justify_case{"right_top", 2, 2, {269, 200, 300, 215}}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight pixels have no middle one: the centre is taken as 8 / 2 = 4, so the box runs from 96 to
// 103.
TEST_F(Text, OneBitmapCharacterCentredCoversFourPixelsLeftAndThreeRight) {
    text_draw(100, 100, "\xDB", style(bitmap, 1, 1, 1), 15);
    EXPECT_EQ(ink_on_screen().box, (rect{96, 96, 103, 103}));
}

TEST_F(Text, EveryStrokedGlyphStaysInsideItsBox) {
    for (int font : {triplex, small})
        for (int n = 1; n <= 10; ++n)
            for (char c : printable_codes()) {
                const std::string s(1, c);
                const textsettings ts = style(font, n);
                // Cleared for each glyph, as ink left from the one before would widen the box.
                clear_screen();
                text_draw(200, 200, s, ts, 15);
                const ink k = ink_on_screen();
                const rect box{200, 200, 200 + text_width(s, ts) - 1, 200 + text_height(s, ts) - 1};
                EXPECT_GT(k.count, 0) << "font " << font << " size " << n << " code " << int(c);
                EXPECT_TRUE(inside(k.box, box))
                    << "font " << font << " size " << n << " code " << int(c);
            }
}

TEST_F(Text, StrokedTextGrowsWithTheSizeAndKeepsOneHeight) {
    const std::string s = "Sortare prin selectia minimului";
    for (int font : {triplex, small})
        for (int n = 1; n < 10; ++n) {
            // The loop stops at 9 because a size is compared with the next, and 10 is the largest
            // tried.
            EXPECT_LT(text_width(s, style(font, n)), text_width(s, style(font, n + 1)));
            EXPECT_LT(text_height(s, style(font, n)), text_height(s, style(font, n + 1)));
            // The height comes from font and size, not from the characters, so even an empty text
            // has it.
            EXPECT_EQ(text_height("", style(font, n)), text_height(s, style(font, n)));
        }
}

TEST_F(Text, CodesAStrokedFontLacksDrawNothingAndTakeABlank) {
    for (int font : {triplex, small}) {
        const textsettings ts = style(font, 5);
        // The literal is split because b is a hex digit, and "\x80b" would be read as one escape.
        EXPECT_EQ(text_width(std::string("a\x80") + "b", ts), text_width("a b", ts));
        EXPECT_EQ(text_width("\x01\x7F\xFF", ts), text_width("   ", ts));
        text_draw(100, 100, "\x01\x7F\x80\xDB\xFF", ts, 15);
        EXPECT_EQ(ink_on_screen().count, 0) << "font " << font;
    }
}

TEST_F(Text, EmptyTextHasNoWidthAndDrawsNothing) {
    for (int font : {bitmap, triplex, small}) {
        EXPECT_EQ(text_width("", style(font, 4)), 0);
        text_draw(100, 100, "", style(font, 4, 1, 1), 15);
    }
    EXPECT_EQ(ink_on_screen().count, 0);
}

TEST_F(Text, VerticalBitmapTextIsTheHorizontalOneTurnedCounterClockwise) {
    for (int horiz : {0, 1, 2}) {
        clear_screen();
        text_draw(300, 300, "Ab", style(bitmap, 2, horiz, 1), 15);
        // Has to be a copy, because the next clear_screen and drawing write over the pixels,
        // whereas turned below points at the live screen.
        const std::vector<std::uint8_t> flat = screen_copy();
        clear_screen();
        text_draw(300, 300, "Ab", style(bitmap, 2, horiz, 1, 1), 15);
        const std::uint8_t* turned = screen_pixels();
        int lit = 0;
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x) {
                if (!flat[y * screen_width + x]) continue;
                ++lit;
                // A quarter turn about the reference point: what lay to the right now lies above,
                // and what lay below lies to the right. Pixel (310, 305) goes to (305, 290).
                const int tx = 300 + (y - 300), ty = 300 - (x - 300);
                ASSERT_TRUE(turned[ty * screen_width + tx]) << "pixel " << x << "," << y;
            }
        // No two pixels turn onto the same place, so equal counts mean there is no ink beyond the
        // turned text.
        EXPECT_EQ(ink_on_screen().count, lit) << "justification " << horiz;
    }
}

TEST_F(Text, VerticalStrokedTextReadsUpwardsFromTheReferencePoint) {
    const std::string s = "Bila verde";
    // Measured in the horizontal style; turned, the width runs up the screen from y = 400 and the
    // height to the right from x = 300.
    const int w = text_width(s, style(triplex, 3)), h = text_height(s, style(triplex, 3));
    text_draw(300, 400, s, style(triplex, 3, 0, 2, 1), 15);
    const rect whole = ink_on_screen().box;
    EXPECT_TRUE(inside(whole, {300, 400 - w + 1, 300 + h - 1, 400}));
    clear_screen();
    text_draw(300, 400, "B", style(triplex, 3, 0, 2, 1), 15);
    const rect first = ink_on_screen().box;
    // y grows downwards, so a top edge below the middle of the whole text puts the B in its lower
    // half.
    EXPECT_GT(first.y1, (whole.y1 + whole.y2) / 2) << "the first letter is at the bottom";
}

// Every text of the lesson program, with the place it is drawn and the rectangle it must keep
// inside.
struct fit_case {
    std::string name;
    textsettings ts;
    int x, y;
    std::string text;
    rect room;
};

// A push-button caption: the small font at size 5, centred a little right of and above the
// middle, inside the bevel.
fit_case caption(const char* name, int x1, int y1, int x2, int y2, const char* text) {
    const rect bevel_inside{x1 + 1, y1 + 1, x2 - 1, y2 - 1};
    // For the exit button, 500 to 580 by 400 to 440, the middle is (540, 420) and the caption is
    // centred on (542, 418).
    return {name, style(small, 5, 1, 1), (x1 + x2) / 2 + 2, (y1 + y2) / 2 - 2, text, bevel_inside};
}

std::string name_of(const std::string& text) {
    std::string name;
    // GoogleTest takes letters, digits and underscores in a test name, so "Sortarea s-a terminat"
    // becomes Sortarea_s_a_terminat. The cast is needed because isalnum is undefined for a
    // negative char.
    for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// A lesson line: triplex size 3 from x = 20, within its 30-pixel line.
fit_case line(int y, const char* text) {
    return {"line_" + name_of(text), style(triplex, 3), 20, y, text, {20, y, maxx, y + 29}};
}

std::vector<fit_case> program_texts() {
    // Buttons are given by their corners, while titles and dialog texts state style, place and
    // room themselves. The room of the menu title's second line ends at 189, just above the first
    // button at 190.
    std::vector<fit_case> cases = {
        caption("menu_selection", 195, 190, 445, 210, "Sortare prin selectia minimului"),
        caption("menu_bubble", 195, 230, 445, 250, "Sortare prin bubble-sort"),
        caption("menu_insertion", 195, 270, 445, 290, "Sortare prin insertie"),
        caption("menu_merge", 195, 310, 445, 330, "Interclasarea a doua shiruri"),
        caption("menu_exit", 500, 400, 580, 440, "Iesire"),
        caption("key_0", 500, 400, 525, 425, "0"),
        caption("key_1", 465, 365, 490, 390, "1"),
        caption("key_2", 500, 365, 525, 390, "2"),
        caption("key_3", 535, 365, 560, 390, "3"),
        caption("key_4", 465, 330, 490, 355, "4"),
        caption("key_5", 500, 330, 525, 355, "5"),
        caption("key_6", 535, 330, 560, 355, "6"),
        caption("key_7", 465, 295, 490, 320, "7"),
        caption("key_8", 500, 295, 525, 320, "8"),
        caption("key_9", 535, 295, 560, 320, "9"),
        caption("key_sign", 465, 400, 490, 425, "+|-"),
        caption("key_del", 535, 400, 560, 425, "del"),
        caption("key_ok", 570, 295, 595, 425, "OK"),
        caption("key_cancel", 465, 435, 595, 460, "CANCEL"),
        caption("count_less", 350, 232, 365, 247, "<"),
        caption("count_more", 370, 232, 385, 247, ">"),
        caption("count_ok", 230, 265, 290, 285, "OK"),
        caption("count_cancel", 350, 265, 410, 285, "Cancel"),
        caption("counts_first_less", 350, 212, 365, 227, "<"),
        caption("counts_first_more", 370, 212, 385, 227, ">"),
        caption("counts_second_less", 350, 242, 365, 257, "<"),
        caption("counts_second_more", 370, 242, 385, 257, ">"),
        caption("counts_ok", 205, 270, 265, 290, "OK"),
        caption("counts_cancel", 325, 270, 385, 290, "Cancel"),

        {"title_menu_first",
         style(triplex, 4, 1, 1),
         320,
         50,
         "Alege unul dintre algoritmii",
         {0, 0, maxx, 80}},
        {"title_menu_second",
         style(triplex, 4, 1, 1),
         320,
         110,
         " de mai jos:",
         {0, 81, maxx, 189}},
        {"title_selection",
         style(triplex, 4),
         20,
         20,
         "Sortarea prin selectzia minimului",
         {20, 20, maxx, 179}},
        {"title_bubble",
         style(triplex, 4),
         20,
         20,
         "Sortarea prin metoda Bubble-Sort",
         {20, 20, maxx, 179}},
        {"title_insertion",
         style(triplex, 4),
         20,
         20,
         "Sortarea prin insertzie",
         {20, 20, maxx, 179}},
        {"title_merge",
         style(triplex, 4),
         90,
         20,
         "Interclasarea a doua shiruri",
         {90, 20, maxx, 179}},

        {"dialog_prompt",
         style(bitmap, 1),
         220,
         200,
         "Introdu nr. de elemente:",
         {201, 181, 439, 229}},
        {"dialogs_prompt",
         style(bitmap, 1),
         195,
         193,
         "Introdu nr. de elemente:",
         {151, 181, 439, 209}},
        {"dialogs_first_label", style(bitmap, 1), 200, 217, "Primul shir:", {151, 211, 299, 229}},
        {"dialogs_second_label",
         style(bitmap, 1),
         177,
         247,
         "Al doilea shir:",
         {151, 241, 299, 259}},
        {"dialog_count", style(bitmap, 1, 1, 1), 320, 240, "17", {301, 231, 339, 249}},
        {"dialogs_wipe",
         style(bitmap, 1, 1, 1),
         320,
         250,
         "\xDB\xDB\xDB\xDB",
         {301, 241, 339, 259}},

        line(20, "Introdu primul shir de bile:"),
        line(110, "Introdu al doilea shir de bile:"),
    };
    const std::vector<std::vector<const char*>> messages = {
        {"In locul bilei rosii trebuie adus", "minimul dintre elementele de dupa ea"},
        {"Bila rosie e chiar minim si", "ramane pe aceeasi pozitie."},
        {"S-a determinat minimul (bila verde).", "Se interschimba bila rosie cu cea verde."},
        {"Interschimbarea a fost facuta."},
        {"Am colorat bila rosie cu bleu pentru a marca", "faptul ca e pe pozitzia definitiva"},
        {"Am colorat bila verde cu bleu pentru a marca"},
        {"Sortarea s-a terminat"},
        {"Comparam bila roshie cu cea de dupa ea (verde)"},
        {"Ordinea celor doua nu ne convine", "shi le interschimbam"},
        {"Interschimbarea a fost facuta shi trecem", "la urmatoarele bile"},
        {"Interschimbarea a fost facuta"},
        {"Ordinea celor doua ne convine, ashadar nu le", "interschimbam shi trecem la urmatoarele"},
        {"Ordinea celor doua ne convine, ashadar nu le", "interschimbam"},
        {"La aceasta parcurgere nu am mai facut nici", "o interschimbare, deci shirul e ordonat"},
        {"La aceasta parcurgere am mai facut interschimbari,",
         "shirul nu e ordonat shi incepem o noua parcurgere"},
        {"Bila verde trebuie inserata in shirul final"},
        {"Shirul final e vid, shi se initzializeaza", "cu bila verde"},
        {"Bila verde este mai mare decit toate cele din",
         "shirul final, shi o adaugam la sfirshit"},
        {"Shirul final a fost initzializat"},
        {"Bila a fost adaugata"},
        {"Bila verde este mai mica decit toate cele din",
         "shirul final; trebuie inserata la inceput, inainte", "de bila roshie"},
        {"Inseram bila verde in shirul final intre bila", "bleu shi cea roshie"},
        {"Incepind de la bila roshie, deplasam bilele din",
         "shirul final in dreapta, incepind de la coada,",
         "ca sa facem loc pentru inserarea bilei verzi"},
        {"Deplasarea a fost facuta, asha ca inseram", "bila verde in shirul final"},
        {"Inserarea a fost facuta"},
        {"Am sortat in prealabil cele doua shiruri", "pentru a le putea interclasa"},
        {"Se compara capetele din cele doua shiruri", "adica bila verde cu cea roshie"},
        {"Bila verde (din primul shir) este mai mica", "ashadar o trecem in shirul final"},
        {"Bila roshie (din al doilea shir) este mai mica"},
        {"Mutarea a fost efectuata"},
        {"Au mai ramas elemente in primul shir, pe care", "le adaugam pe toate la shirul final"},
        {"Au mai ramas elemente in al doilea shir, pe care"},
        {"Interclasarea s-a terminat"},
    };
    // Some lines occur in two messages, such as "Ordinea celor doua ne convine, ashadar nu le".
    // They are added once, at the first place met, since GoogleTest refuses two cases of one name.
    std::set<std::string> seen;
    // Lines start at y = 300 and lie 30 apart, so the third line of a message is at 360.
    for (const auto& message : messages)
        for (std::size_t i = 0; i < message.size(); ++i)
            if (seen.insert(message[i]).second)
                cases.push_back(line(300 + 30 * static_cast<int>(i), message[i]));
    return cases;
}

void PrintTo(const fit_case& c, std::ostream* os) {
    *os << c.name;
}

// The box of the text as placed by the justification, which the screen must hold whole: the
// screen edge would hide ink that runs off it.
rect placed_box(const fit_case& c) {
    const int w = text_width(c.text, c.ts), h = text_height(c.text, c.ts);
    // Takes back what the justification adds: the four blocks of dialogs_wipe, 32 by 8 and centred
    // on (320, 250), give 304 to 335 and 246 to 253.
    const int left = c.x - (c.ts.horiz == 1 ? w / 2 : c.ts.horiz == 2 ? w - 1 : 0);
    const int top = c.y - (c.ts.vert == 1 ? h / 2 : c.ts.vert == 0 ? h - 1 : 0);
    return {left, top, left + w - 1, top + h - 1};
}

class Fit : public ::testing::TestWithParam<fit_case> {
  protected:
    void SetUp() override { clear_screen(); }
};

TEST_P(Fit, TextStaysInsideItsRoom) {
    const fit_case& c = GetParam();
    text_draw(c.x, c.y, c.text, c.ts, 15);
    const ink k = ink_on_screen();
    // Stops here when nothing was drawn, as the box of an empty screen would pass the next check.
    ASSERT_GT(k.count, 0);
    EXPECT_TRUE(inside(k.box, c.room))
        << "ink " << k.box.x1 << "," << k.box.y1 << " - " << k.box.x2 << "," << k.box.y2
        << ", room " << c.room.x1 << "," << c.room.y1 << " - " << c.room.x2 << "," << c.room.y2;
    EXPECT_TRUE(inside(placed_box(c), {0, 0, maxx, maxy}));
}

INSTANTIATE_TEST_SUITE_P(Program, Fit, ::testing::ValuesIn(program_texts()),
                         [](const auto& info) { return info.param.name; });

TEST_F(Text, LessonLineBoxIsShorterThanTheLinePitch) {
    // One text is enough, since the height does not depend on the characters; below 30, a line's
    // box ends before the next line begins.
    EXPECT_LT(text_height("Sortarea s-a terminat", style(triplex, 3)), 30);
}

} // namespace
