// The bubble sort lesson: passes of neighbour comparisons over the whole row, a greater left
// ball exchanged with its right neighbour, until a pass makes no exchange.
#include "lessons/lessons.h"
#include "lessons/script.h"

#include "bile/bile.h"
#include "dialogs.h"
#include "graph/graph.h"
#include "graph/language.h"
#include "graph/method.h"
#include "panel.h"
#include "program.h"

#include <string>

namespace {

// The method as the panel beside the screen writes it; the steps below light its lines by
// their numbers.
const methodtext method = {N_("Sortarea prin metoda Bubble-Sort"),
                           {
                               N_("repeta (o parcurgere):"),      // 1
                               N_("  pentru i de la 1 la n-1:"),  // 2
                               N_("    compara bila i cu i+1"),   // 3
                               N_("    daca nu ne convine:"),     // 4
                               N_("      interschimba-le"),       // 5
                               N_("    altfel le lasam"),         // 6
                               N_("  daca nu am interschimbat:"), // 7
                               N_("    shirul e ordonat"),        // 8
                               N_("  altfel: o noua parcurgere"), // 9
                               N_("pina cind shirul e ordonat"),  // 10
                               N_("sortarea s-a terminat"),       // 11
                           },
                           {N_("Comparatii"), N_("Interschimbari")}};

} // namespace

// Runs the lesson from its title to its end message; returns at once on Cancel or CANCEL.
void sortbub() {
    BeginMethod(method);
    showtitle(20, tr("Sortarea prin metoda Bubble-Sort"));
    const int n = readnumber(3, 17);
    if (n == -1) return;
    sbile a;
    if (!keyin(a, n, 40)) return;
    stagerow(a, n, 200);

    bool ord;
    do {
        ord = true;
        for (int i = 1; i <= n - 1; ++i) {
            const bool last = i == n - 1;
            a[i].drawcolor(12);
            a[i + 1].drawcolor(10);
            MethodLine(3);
            say(tr("Comparam bila roshie cu cea de dupa ea (verde)"), "", 15);
            MethodCompared();
            if (a[i].getnr() > a[i + 1].getnr()) {
                MethodLine(4);
                say(tr("Ordinea celor doua nu ne convine"), tr("shi le interschimbam"), 15);
                // The swap gives each record its picture's new position; exchanging the records
                // afterwards puts them back in screen order.
                a[i].swap(a[i + 1], 100);
                MethodMoved();
                const bila aux = a[i];
                a[i] = a[i + 1];
                a[i + 1] = aux;
                ord = false;
                MethodLine(5);
                if (last)
                    say(tr("Interschimbarea a fost facuta"), "", 15);
                else
                    say(tr("Interschimbarea a fost facuta shi trecem"), tr("la urmatoarele bile"),
                        15);
                a[i].drawcolor(15);
            } else {
                MethodLine(6);
                if (last)
                    say(tr("Ordinea celor doua ne convine, ashadar nu le"), tr("interschimbam"),
                        15);
                else
                    say(tr("Ordinea celor doua ne convine, ashadar nu le"),
                        tr("interschimbam shi trecem la urmatoarele"), 15);
                a[i].drawcolor(15);
            }
        }
        a[n].drawcolor(15);
        MethodLine(ord ? 8 : 9);
        if (ord)
            say(tr("La aceasta parcurgere nu am mai facut nici"),
                tr("o interschimbare, deci shirul e ordonat"), 15);
        else
            say(tr("La aceasta parcurgere am mai facut interschimbari,"),
                tr("shirul nu e ordonat shi incepem o noua parcurgere"), 15);
    } while (!ord);

    MethodLine(11);
    message(tr("Sortarea s-a terminat"), "", 15);
    setpauza(2);
    SetLastWait();
    waitkm();
}
