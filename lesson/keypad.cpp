#include "keypad.h"

#include "button/button.h"
#include "graph/graph.h"
#include "graph/language.h"
#include "program.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct keyplace {
    int x1, y1, x2, y2;
    const char* capt;
};

// The keys by index: the digits 0..9, then the sign, "del", OK and CANCEL.
constexpr int nkeys = 14;
constexpr keyplace keys[nkeys] = {
    {500, 400, 525, 425, "0"},       {465, 365, 490, 390, "1"},
    {500, 365, 525, 390, "2"},       {535, 365, 560, 390, "3"},
    {465, 330, 490, 355, "4"},       {500, 330, 525, 355, "5"},
    {535, 330, 560, 355, "6"},       {465, 295, 490, 320, "7"},
    {500, 295, 525, 320, "8"},       {535, 295, 560, 320, "9"},
    {465, 400, 490, 425, N_("+|-")}, {535, 400, 560, 425, N_("del")},
    {570, 295, 595, 425, N_("OK")},  {465, 435, 595, 460, N_("CANCEL")}};
constexpr int signkey = 10, delkey = 11, okkey = 12, cancelkey = 13;

// Where each new ball is shown: the centre of the preview box.
constexpr int previewx = 435, previewy = 305;

// The places of a row of balls, sbile, run from 1 to 20.
constexpr int maxballs = 20;

// Shows nrinput on ball b: its old picture drawn in black wipes it from the preview box.
void refresh(bila& b, int nrinput) {
    b.drawcolor(0);
    b.setnr(nrinput);
    b.draw();
}

// The key taken by the current press, -1 for none. Each key under the pointer is pushed and
// held until the release; when the pointer then rests on a later key, that one wins.
int choose(tbutton (&b)[nkeys]) {
    int choice = -1;
    for (int i = 0; i < nkeys; ++i) {
        if (!b[i].mouseover()) continue;
        b[i].drawpush();
        while (m.leftbutton()) {
        }
        b[i].drawnorm();
        choice = i;
    }
    return choice;
}

} // namespace

bool readbile(sbile& a, int n, int y) {
    bool result = true;
    tbutton b[nkeys];
    for (int i = 0; i < nkeys; ++i) {
        b[i].init(keys[i].x1, keys[i].y1, keys[i].x2, keys[i].y2);
        b[i].setcap(tr(keys[i].capt));
    }
    for (auto& key : b) key.drawnorm();
    // The frames take the caller's colour, white in every lesson.
    m.hide();
    Rectangle(455, 285, 605, 470);
    Rectangle(415, 285, 455, 325);
    m.show();

    // A row holds 20 balls; a larger n keys in as many as it holds.
    const int last = std::min(n, maxballs);
    for (int k = 1; k <= last && result; ++k) {
        int nrinput = 0;
        int sgn = 1;
        a[k].setnr(0);
        a[k].setxy(previewx, previewy);
        a[k].draw();
        bool ieshire = false;
        SetWaitState(waitstate::choice);
        while (!ieshire) {
            if (!m.leftbutton()) continue;
            const int choice = choose(b);
            if (choice == cancelkey) {
                ieshire = true;
                result = false;
            } else if (choice >= 0 && choice <= 9) {
                // At most two digits, so every number fits the ball's -99..99.
                if (std::abs(nrinput) < 10) {
                    nrinput = sgn * choice + 10 * nrinput;
                    refresh(a[k], nrinput);
                }
            } else if (choice == signkey) {
                sgn = -sgn;
                nrinput = -nrinput;
                refresh(a[k], nrinput);
            } else if (choice == delkey) {
                nrinput /= 10;
                refresh(a[k], nrinput);
            } else if (choice == okkey) {
                ieshire = true;
                // The keypad still waits for keys while the ball flies: a key pressed then is
                // taken when the ball is in its place.
                pointer_keep_presses();
                a[k].move(36 * k - 16, y);
            }
        }
    }
    SetWaitState(waitstate::none);
    return result;
}
