#include "menu.h"

#include "button/button.h"
#include "graph/graph.h"
#include "graph/language.h"
#include "graph/method.h"
#include "program.h"

int menu() {
    // The menu is no lesson: the panel beside the screen shows no method.
    EndMethod();
    m.hide();
    SetFillStyle(solidfill, 3);
    Bar(0, 0, maxx, maxy);
    const int x1 = 195, y1 = 190;
    SetTextStyle(1, 0, 4);
    SetTextJustify(1, 1);
    SetColor(0);
    OutTextXY(320, 50, tr("Alege unul dintre algoritmii"));
    OutTextXY(320, 110, tr(" de mai jos:"));
    m.show();

    tbutton b[5];
    const char* captions[5] = {tr("Sortare prin selectia minimului"),
                               tr("Sortare prin bubble-sort"), tr("Sortare prin insertie"),
                               tr("Interclasarea a doua shiruri"), tr("Iesire")};
    for (int k = 0; k < 4; ++k) b[k].init(x1, y1 + 40 * k, x1 + 250, y1 + 40 * k + 20);
    b[4].init(500, 400, 580, 440);
    for (int k = 0; k < 5; ++k) {
        b[k].setcap(captions[k]);
        b[k].drawnorm();
    }

    int choice = 0;
    SetWaitState(waitstate::choice);
    while (choice == 0) {
        if (!m.leftbutton()) continue;
        // Each button under the pointer is pushed, taken and released in turn; when the pointer
        // rests on a later button after a release, that one is taken too and wins.
        for (int k = 0; k < 5; ++k) {
            if (!b[k].mouseover()) continue;
            b[k].drawpush();
            choice = k + 1;
            while (m.leftbutton()) {
            }
            b[k].drawnorm();
        }
        while (m.leftbutton()) {
        }
    }
    SetWaitState(waitstate::none);
    Delay(200);
    return choice;
}
