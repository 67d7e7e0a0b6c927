// The drawing primitives set exactly the pixels they promise, clip at the screen edge, and the
// drawing state comes back exactly as it was set.
#include "graph/graph.h"
#include "support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws on the headless screen and reads the pixels back, by position or by counting a colour over
// a rectangle. The fixture starts a screen and paints it black before a test, so a count over the
// whole screen shows both what was drawn and that nothing else was touched. Colour, fill and text
// style are state the drawing calls share, so a test sets the ones it relies on. The image tests
// use the same fixture, capturing a square with GetImage and putting it back by copy or exclusive
// or.
class Primitives : public ::testing::Test {
  protected:
    void SetUp() override {
        start_headless("");
        SetFillStyle(solidfill, 0);
        Bar(0, 0, maxx, maxy);
    }
};

TEST_F(Primitives, BarFillsCornersInclusiveWithoutOutline) {
    SetColor(12);
    SetFillStyle(solidfill, 3);
    Bar(30, 20, 10, 40); // corners in any order
    // Both corners count, so 10 to 30 is 21 columns and 20 to 40 is 21 rows.
    EXPECT_EQ(count_color(10, 20, 30, 40, 3), 21 * 21);
    EXPECT_EQ(count_color(0, 0, maxx, maxy, 3), 21 * 21);
    EXPECT_EQ(count_color(0, 0, maxx, maxy, 12), 0);
}

TEST_F(Primitives, RectangleIsAOnePixelOutlineInTheDrawingColour) {
    SetColor(7);
    Rectangle(200, 180, 440, 300);
    // Two rows of 440 - 200 + 1 = 241 pixels, and two sides of 121 less the corners already
    // counted: 720 in all.
    EXPECT_EQ(count_color(0, 0, maxx, maxy, 7), 2 * 241 + 2 * 119);
    EXPECT_EQ(GetPixel(200, 180), 7);
    EXPECT_EQ(GetPixel(440, 300), 7);
    EXPECT_EQ(count_color(201, 181, 439, 299, 7), 0);
}

TEST_F(Primitives, LineIncludesBothEnds) {
    SetColor(15);
    Line(10, 10, 20, 10);
    Line(5, 5, 5, 8);
    EXPECT_EQ(count_color(0, 0, maxx, maxy, 15), 11 + 4);
    Line(0, 0, 9, 3);
    EXPECT_EQ(GetPixel(0, 0), 15);
    EXPECT_EQ(GetPixel(9, 3), 15);
}

TEST_F(Primitives, CircleIsASymmetricOutlineThatLeavesTheInsideAlone) {
    SetFillStyle(solidfill, 14);
    Bar(90, 90, 110, 110);
    SetColor(15);
    Circle(100, 100, 15);
    for (int d = -15; d <= 15; ++d) {
        for (int e = -15; e <= 15; ++e) {
            // A mirror in x and a swap of the axes together imply the mirror in y, and so the
            // symmetry of all eight parts.
            EXPECT_EQ(GetPixel(100 + d, 100 + e), GetPixel(100 - d, 100 + e));
            EXPECT_EQ(GetPixel(100 + d, 100 + e), GetPixel(100 + e, 100 + d));
        }
    }
    EXPECT_EQ(GetPixel(115, 100), 15);
    EXPECT_EQ(GetPixel(100, 85), 15);
    EXPECT_EQ(GetPixel(116, 100), 0);
    EXPECT_EQ(count_color(90, 90, 110, 110, 14), 21 * 21); // the inside is untouched
    // Every outline pixel lies within half a pixel of the radius.
    for (int y = 80; y <= 120; ++y)
        for (int x = 80; x <= 120; ++x)
            if (GetPixel(x, y) == 15) {
                // Squares are compared to stay in integers; the distances accepted run from 14 to
                // 16.
                const int d2 = (x - 100) * (x - 100) + (y - 100) * (y - 100);
                EXPECT_GE(d2, 14 * 14);
                EXPECT_LE(d2, 16 * 16);
            }
}

TEST_F(Primitives, DrawingOffTheScreenIsClipped) {
    SetColor(15);
    SetFillStyle(solidfill, 15);
    Bar(-50, -50, 2000, 5);
    Circle(0, 0, 15);
    Line(-1000, 470, 5000, 470);
    Rectangle(-10, -10, 700, 500);
    EXPECT_EQ(count_color(0, 0, maxx, 5, 15), 640 * 6);
    EXPECT_EQ(count_color(0, 470, maxx, 470, 15), 640);
    EXPECT_EQ(GetPixel(-1, -1), 0);
    // A long text begun close to the corner; no pixel is checked, the call just has to return.
    OutTextXY(630, 475, "Sortarea s-a terminat");
}

TEST_F(Primitives, ClearDeviceBlacksTheWholeScreen) {
    SetFillStyle(solidfill, 3);
    Bar(0, 0, maxx, maxy);
    ClearDevice();
    EXPECT_EQ(count_color(0, 0, maxx, maxy, 0), 640 * 480);
}

TEST_F(Primitives, SettingsComeBackExactlyAsSet) {
    SetColor(12);
    SetFillStyle(solidfill, 7);
    SetTextStyle(1, 0, 3);
    SetTextJustify(0, 2);
    EXPECT_EQ(GetColor(), 12);
    EXPECT_EQ(GetFillSettings(), (fillsettings{solidfill, 7}));
    EXPECT_EQ(GetTextSettings(), (textsettings{1, 0, 3, 0, 2}));
    SetTextStyle(2, 0, 5);
    SetTextJustify(1, 1);
    EXPECT_EQ(GetTextSettings(), (textsettings{2, 0, 5, 1, 1}));
}

TEST_F(Primitives, TextDrawnTwiceInBlackIsGone) {
    for (int font = 0; font <= 2; ++font) {
        SetTextStyle(font, 0, font == 0 ? 1 : 3);
        SetTextJustify(1, 1);
        SetColor(15);
        OutTextXY(320, 240, "-42 Iesire");
        EXPECT_GT(count_color(0, 0, maxx, maxy, 15), 0);
        SetColor(0);
        // Needs the same place, font and justification as the first drawing, or other pixels would
        // be blackened.
        OutTextXY(320, 240, "-42 Iesire");
        EXPECT_EQ(count_color(0, 0, maxx, maxy, 15), 0) << "font " << font;
    }
}

class Images : public Primitives {};

TEST_F(Images, SizeHoldsEveryPixel) {
    EXPECT_GE(ImageSize(0, 0, 32, 32), 33u * 33u);
    EXPECT_EQ(ImageSize(0, 0, 32, 32), ImageSize(32, 32, 0, 0));
    EXPECT_GT(ImageSize(0, 0, 32, 33), ImageSize(0, 0, 32, 32));
}

TEST_F(Images, ExclusiveOrTwiceRestoresTheScreen) {
    SetFillStyle(solidfill, 3);
    Bar(100, 100, 200, 200);
    SetColor(12);
    Circle(50, 50, 15);
    std::vector<unsigned char> buf(ImageSize(34, 34, 66, 66));
    GetImage(34, 34, 66, 66, buf.data());
    const std::vector<std::uint8_t> before(screen_pixels(), screen_pixels() + 640 * 480);
    PutImage(120, 120, buf.data(), xorput);
    // The circle's centre is 16 pixels into the square, so its right edge lies at 16 + 15 = 31;
    // colour 12 over the bar's 3 gives 15.
    EXPECT_EQ(GetPixel(120 + 31, 120 + 16), 12 ^ 3);
    PutImage(120, 120, buf.data(), xorput);
    EXPECT_EQ(std::vector<std::uint8_t>(screen_pixels(), screen_pixels() + 640 * 480), before);
}

TEST_F(Images, ExclusiveOrAtItsOwnPlaceBlacksTheSquare) {
    SetColor(15);
    Circle(50, 50, 15);
    std::vector<unsigned char> buf(ImageSize(34, 34, 66, 66));
    GetImage(34, 34, 66, 66, buf.data());
    PutImage(34, 34, buf.data(), xorput);
    // A value combined with itself by exclusive or is 0, so both circle and background end black.
    EXPECT_EQ(count_color(0, 0, maxx, maxy, 0), 640 * 480);
}

TEST_F(Images, CopyReplacesAndClipsAtTheEdge) {
    SetFillStyle(solidfill, 10);
    Bar(0, 0, 32, 32);
    std::vector<unsigned char> buf(ImageSize(0, 0, 32, 32));
    GetImage(0, 0, 32, 32, buf.data());
    SetFillStyle(solidfill, 4);
    Bar(300, 300, 340, 340);
    PutImage(300, 300, buf.data(), copyput);
    EXPECT_EQ(count_color(300, 300, 332, 332, 10), 33 * 33);
    PutImage(620, 460, buf.data(), copyput);
    // Of the 33 columns from 620 the screen holds 620 to 639, and of the rows 460 to 479.
    EXPECT_EQ(count_color(620, 460, maxx, maxy, 10), 20 * 20);
    PutImage(-20, -20, buf.data(), xorput);
    // Put at -20, the square still covers 0 to 12, 13 pixels each way, where the first bar's 10
    // meets the captured 10 and becomes 0.
    EXPECT_EQ(count_color(0, 0, 12, 12, 0), 13 * 13);
}

} // namespace
