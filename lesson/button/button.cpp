#include "button/button.h"

#include "graph/graph.h"
#include "mouse/mouse.h"

#include <algorithm>

namespace {

tmouse m;

// Both looks: a light-grey face, the top and left edges in one colour, the bottom and right
// edges in the other, and the caption in the colour of the bottom and right edges.
void drawlook(const tbutton& b, int topleft, int bottomright) {
    const drawsettings saved = GetDrawSettings();
    m.hide();
    SetFillStyle(solidfill, 7);
    Bar(b.x1, b.y1, b.x2, b.y2);
    SetColor(topleft);
    Line(b.x1, b.y1, b.x2, b.y1);
    Line(b.x1, b.y1, b.x1, b.y2);
    SetColor(bottomright);
    Line(b.x1, b.y2, b.x2, b.y2);
    Line(b.x2, b.y2, b.x2, b.y1);
    SetTextJustify(1, 1);
    SetTextStyle(2, 0, 5);
    OutTextXY((b.x1 + b.x2) / 2 + 2, (b.y1 + b.y2) / 2 - 2, b.capt);
    m.show();
    SetDrawSettings(saved);
}

} // namespace

void tbutton::init(int xa, int ya, int xb, int yb) {
    x1 = static_cast<std::int16_t>(std::min(xa, xb));
    x2 = static_cast<std::int16_t>(std::max(xa, xb));
    y1 = static_cast<std::int16_t>(std::min(ya, yb));
    y2 = static_cast<std::int16_t>(std::max(ya, yb));
}

void tbutton::setcap(const std::string& text) {
    capt = text.substr(0, 255);
}

void tbutton::drawnorm() {
    drawlook(*this, 15, 8);
}

void tbutton::drawpush() {
    drawlook(*this, 8, 15);
}

bool tbutton::mouseover() {
    return m.getx() > x1 && m.getx() < x2 && m.gety() > y1 && m.gety() < y2;
}
