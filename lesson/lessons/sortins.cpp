// The insertion sort lesson: the balls of the input row go down one by one into a final row that
// stays sorted, the greater balls there moving one place right to make room.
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
const methodtext method = {N_("Sortarea prin insertzie"),
                           {
                               N_("shirul final e vid"),           // 1
                               N_("pentru fiecare bila verde:"),   // 2
                               N_("  cauta-i locul in shir"),      // 3
                               N_("  daca e mai mare ca toate:"),  // 4
                               N_("    adaug-o la sfirshit"),      // 5
                               N_("  altfel, inainte de roshie:"), // 6
                               N_("    muta bilele la dreapta"),   // 7
                               N_("    insereaza bila verde"),     // 8
                               N_("sortarea s-a terminat"),        // 9
                           },
                           {N_("Comparatii"), N_("Mutari")}};

// One comparison of the search for the green ball's place: whether ball x is greater than it.
bool greater(const bila& x, const bila& green) {
    MethodCompared();
    return x.getnr() > green.getnr();
}

// Appends the green ball at the end of the final row b[1..nb], explaining before and after.
void append(sbile& b, int& nb, const bila& green) {
    MethodLine(4);
    if (nb != 0)
        say(tr("Bila verde este mai mare decit toate cele din"),
            tr("shirul final, shi o adaugam la sfirshit"), 10);
    else
        say(tr("Shirul final e vid, shi se initzializeaza"), tr("cu bila verde"), 10);
    ++nb;
    // The copy carries the green picture down; the input row's record keeps its old place.
    b[nb] = green;
    b[nb].move(36 * nb - 16, 200);
    MethodMoved();
    MethodLine(5);
    if (nb == 1)
        say(tr("Shirul final a fost initzializat"), "", 15);
    else
        say(tr("Bila a fost adaugata"), "", 15);
    b[nb].drawcolor(15);
}

// Inserts the green ball before b[poz] (1 <= poz <= nb): b[poz] turns red and its left neighbour
// cyan, the tail from b[nb] back to b[poz] moves one place right, and the green ball comes down
// into the gap.
void insert(sbile& b, int& nb, int poz, bila& green) {
    b[poz].drawcolor(12);
    if (poz > 1) b[poz - 1].drawcolor(3);
    MethodLine(6);
    if (poz == 1)
        say3(tr("Bila verde este mai mica decit toate cele din"),
             tr("shirul final; trebuie inserata la inceput, inainte"), tr("de bila roshie"), 10);
    else
        say(tr("Inseram bila verde in shirul final intre bila"), tr("bleu shi cea roshie"), 10);
    MethodLine(7);
    say3(tr("Incepind de la bila roshie, deplasam bilele din"),
         tr("shirul final in dreapta, incepind de la coada,"),
         tr("ca sa facem loc pentru inserarea bilei verzi"), 15);
    for (int j = nb; j >= poz; --j) {
        b[j + 1] = b[j];
        b[j + 1].move(b[j + 1].getx() + 36, 200);
        MethodMoved();
    }
    say(tr("Deplasarea a fost facuta, asha ca inseram"), tr("bila verde in shirul final"), 10);
    green.move(36 * poz - 16, 200);
    MethodMoved();
    // Erasing with the place's old record and with the arrived ball, then drawing the new record,
    // leaves exactly one clean green ball there whatever the moves left behind.
    b[poz].drawcolor(0);
    green.drawcolor(0);
    b[poz] = green;
    b[poz].drawcolor(10);
    MethodLine(8);
    say(tr("Inserarea a fost facuta"), "", 15);
    b[poz].drawcolor(15);
    if (poz > 1) b[poz - 1].drawcolor(15);
    b[poz + 1].drawcolor(15);
    ++nb;
}

} // namespace

// Runs the lesson from its title to its end message; returns at once on Cancel or CANCEL.
void sortins() {
    BeginMethod(method);
    showtitle(20, tr("Sortarea prin insertzie"));
    const int n = readnumber(3, 17);
    if (n == -1) return;
    sbile a;
    if (!keyin(a, n, 40)) return;
    stagerow(a, n, 80);

    sbile b;
    int nb = 0;
    for (int i = 1; i <= n; ++i) {
        a[i].drawcolor(10);
        MethodLine(3);
        say(tr("Bila verde trebuie inserata in shirul final"), "", 10);

        int poz = 1;
        while (poz <= nb && !greater(b[poz], a[i])) ++poz;

        if (poz > nb)
            append(b, nb, a[i]);
        else
            insert(b, nb, poz, a[i]);
    }

    MethodLine(9);
    message(tr("Sortarea s-a terminat"), "", 15);
    SetLastWait();
    waitkm();
    setpauza(2);
}
