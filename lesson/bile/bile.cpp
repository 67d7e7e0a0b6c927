#include "bile/bile.h"

#include "bile/pauza.h"
#include "graph/graph.h"
#include "mouse/mouse.h"

#include <string>

std::int16_t pauza = 2;

namespace {

tmouse m;

// The circle and the number land on the same pixels whatever the colour, so drawing a ball
// again recolours it completely, and colour 0 on black erases it.
void drawball(const bila& b, int color) {
    const drawsettings saved = GetDrawSettings();
    SetColor(color);
    const std::string s = std::to_string(b.nr);
    SetTextJustify(1, 1);
    SetTextStyle(0, 0, 1);
    m.hide();
    Circle(b.x, b.y, rbila);
    OutTextXY(b.x + 1, b.y + 1, s);
    m.show();
    SetDrawSettings(saved);
}

} // namespace

void setpauza(int newpauza) {
    pauza = static_cast<std::int16_t>(newpauza);
}

void bila::setnr(int newnr) {
    nr = static_cast<std::int8_t>(newnr);
}

int bila::getnr() const {
    return nr;
}

void bila::setxy(int newx, int newy) {
    x = static_cast<std::int16_t>(newx);
    y = static_cast<std::int16_t>(newy);
}

int bila::getx() const {
    return x;
}

int bila::gety() const {
    return y;
}

void bila::draw() {
    drawball(*this, 15);
}

void bila::drawcolor(int color) {
    drawball(*this, color);
}
