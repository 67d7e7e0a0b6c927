// The bubble sort lesson: passes of neighbour comparisons over the whole row, a greater left
// ball exchanged with its right neighbour, until a pass makes no exchange.
#include "lessons.h"

#include "bile/bile.h"
#include "dialogs.h"
#include "graph/graph.h"
#include "keypad.h"
#include "panel.h"
#include "program.h"

#include <string>

namespace {

// Shows the two lines in white, waits for the user and clears the panel.
void say(const std::string& s1, const std::string& s2) {
    message(s1, s2, 15);
    waitkm();
    erasetext();
}

} // namespace

// Runs the lesson from its title to its end message; returns at once on Cancel or CANCEL.
void sortbub() {
    m.hide();
    ClearDevice();
    SetColor(15);
    SetTextJustify(0, 2);
    OutTextXY(20, 20, "Sortarea prin metoda Bubble-Sort");
    m.show();

    const int n = readnumber(3, 17);
    if (n == -1) return;

    sbile a;
    m.hide();
    ClearDevice();
    m.show();
    if (!readbile(a, n, 40)) return;

    m.hide();
    ClearDevice();
    setpauza(6);
    m.show();
    for (int i = 1; i <= n; ++i) {
        a[i].setxy(a[i].getx(), 200);
        a[i].draw();
    }
    SetTextStyle(1, 0, 3);
    SetTextJustify(0, 2);

    bool ord;
    do {
        ord = true;
        for (int i = 1; i <= n - 1; ++i) {
            const bool last = i == n - 1;
            a[i].drawcolor(12);
            a[i + 1].drawcolor(10);
            say("Comparam bila roshie cu cea de dupa ea (verde)", "");
            if (a[i].getnr() > a[i + 1].getnr()) {
                say("Ordinea celor doua nu ne convine", "shi le interschimbam");
                // The swap gives each record its picture's new position; exchanging the records
                // afterwards puts them back in screen order.
                a[i].swap(a[i + 1], 100);
                const bila aux = a[i];
                a[i] = a[i + 1];
                a[i + 1] = aux;
                ord = false;
                if (last)
                    say("Interschimbarea a fost facuta", "");
                else
                    say("Interschimbarea a fost facuta shi trecem", "la urmatoarele bile");
                a[i].drawcolor(15);
            } else {
                if (last)
                    say("Ordinea celor doua ne convine, ashadar nu le", "interschimbam");
                else
                    say("Ordinea celor doua ne convine, ashadar nu le",
                        "interschimbam shi trecem la urmatoarele");
                a[i].drawcolor(15);
            }
        }
        a[n].drawcolor(15);
        if (ord)
            say("La aceasta parcurgere nu am mai facut nici",
                "o interschimbare, deci shirul e ordonat");
        else
            say("La aceasta parcurgere am mai facut interschimbari,",
                "shirul nu e ordonat shi incepem o noua parcurgere");
    } while (!ord);

    message("Sortarea s-a terminat", "", 15);
    setpauza(2);
    waitkm();
}
