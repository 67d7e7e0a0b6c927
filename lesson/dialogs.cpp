#include "dialogs.h"

#include "button/button.h"
#include "graph/graph.h"
#include "graph/language.h"
#include "program.h"

#include <string>

namespace {

// Four full blocks of the 8x8 font: drawn in black, centred on a count, they cover any count of
// up to four characters.
const std::string wipe(4, '\xDB');

// The dialog's white box with its light-grey outline, and the 8x8 font at size 1 in black for
// the prompts, which keep the caller's justification.
void drawbox(int x1, int y1, int x2, int y2) {
    SetFillStyle(solidfill, 15);
    SetColor(7);
    Bar(x1, y1, x2, y2);
    Rectangle(x1, y1, x2, y2);
    SetTextStyle(0, 0, 1);
    SetColor(0);
}

// Builds the button and draws it raised.
void makebutton(tbutton& b, int x1, int y1, int x2, int y2, const std::string& capt) {
    b.init(x1, y1, x2, y2);
    b.setcap(capt);
    b.drawnorm();
}

// The press protocol: the button shows pushed while the press acts and until the release, then
// raised again. The action comes at the press, so a press dragged off still counts once.
template <class action> void press(tbutton& b, action act) {
    b.drawpush();
    act();
    while (m.leftbutton()) {
    }
    b.drawnorm();
}

// Replaces the count text s at (320, 240) by value: the old text drawn again in black wipes it.
void redrawvalue(std::string& s, int value) {
    m.hide();
    SetColor(0);
    OutTextXY(320, 240, s);
    s = std::to_string(value);
    SetColor(15);
    OutTextXY(320, 240, s);
    m.show();
}

// Replaces the count centred at (x, y) by value, wiping the whole field text first.
void redrawcount(int x, int y, int value) {
    m.hide();
    SetColor(0);
    OutTextXY(x, y, wipe);
    const std::string s = std::to_string(value);
    SetColor(15);
    OutTextXY(x, y, s);
    m.show();
}

} // namespace

int readnumber(int li, int lf) {
    int value = 9;
    m.hide();
    drawbox(200, 180, 440, 300);
    OutTextXY(220, 200, tr("Introdu nr. de elemente:"));
    SetFillStyle(solidfill, 0);
    Bar(300, 230, 340, 250);
    SetTextJustify(1, 1);
    SetColor(15);
    std::string s = std::to_string(value);
    OutTextXY(320, 240, s);
    m.show();

    tbutton ok, canc, less, great;
    makebutton(ok, 230, 265, 290, 285, tr("OK"));
    makebutton(canc, 350, 265, 410, 285, tr("Cancel"));
    makebutton(less, 350, 232, 365, 247, "<");
    makebutton(great, 370, 232, 385, 247, ">");

    bool ieshire = false;
    int result = -1;
    SetWaitState(waitstate::choice);
    while (!ieshire) {
        if (!m.leftbutton()) continue;
        // Every button under the pointer is taken in this order; after a release on a later
        // one, that one is taken too.
        if (ok.mouseover())
            press(ok, [&] {
                ieshire = true;
                result = value;
            });
        if (canc.mouseover())
            press(canc, [&] {
                ieshire = true;
                result = -1;
            });
        if (less.mouseover())
            press(less, [&] {
                if (value > li) --value;
                redrawvalue(s, value);
            });
        if (great.mouseover())
            press(great, [&] {
                if (value < lf) ++value;
                redrawvalue(s, value);
            });
    }
    SetWaitState(waitstate::none);
    return result;
}

void readnumber1(int li, int lf, int& value, int& value1) {
    value = 5;
    value1 = 5;
    m.hide();
    drawbox(150, 180, 440, 305);
    OutTextXY(195, 193, tr("Introdu nr. de elemente:"));
    OutTextXY(200, 217, tr("Primul shir:"));
    OutTextXY(177, 247, tr("Al doilea shir:"));
    SetFillStyle(solidfill, 0);
    Bar(300, 210, 340, 230);
    Bar(300, 240, 340, 260);
    SetTextJustify(1, 1);
    SetColor(15);
    OutTextXY(320, 220, std::to_string(value));
    OutTextXY(320, 250, std::to_string(value1));
    m.show();

    tbutton ok, canc, less, great, less1, great1;
    makebutton(ok, 205, 270, 265, 290, tr("OK"));
    makebutton(canc, 325, 270, 385, 290, tr("Cancel"));
    makebutton(less, 350, 212, 365, 227, "<");
    makebutton(great, 370, 212, 385, 227, ">");
    makebutton(less1, 350, 242, 365, 257, "<");
    makebutton(great1, 370, 242, 385, 257, ">");

    bool ieshire = false;
    SetWaitState(waitstate::choice);
    while (!ieshire) {
        if (!m.leftbutton()) continue;
        if (ok.mouseover()) press(ok, [&] { ieshire = true; });
        if (canc.mouseover())
            press(canc, [&] {
                value = -1;
                value1 = -1;
                ieshire = true;
            });
        // ">" works only while the two counts together stay below lf.
        if (less.mouseover())
            press(less, [&] {
                if (value > li) --value;
                redrawcount(320, 220, value);
            });
        if (great.mouseover())
            press(great, [&] {
                if (value < lf - value1) ++value;
                redrawcount(320, 220, value);
            });
        if (less1.mouseover())
            press(less1, [&] {
                if (value1 > li) --value1;
                redrawcount(320, 250, value1);
            });
        if (great1.mouseover())
            press(great1, [&] {
                if (value1 < lf - value) ++value1;
                redrawcount(320, 250, value1);
            });
    }
    SetWaitState(waitstate::none);
}
