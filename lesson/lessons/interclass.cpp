// The merge lesson: two sequences keyed in, put in order silently, then merged head by head into
// a third row, the rest of the longer-lasting sequence following at the end.
#include "lessons/lessons.h"
#include "lessons/script.h"

#include "bile/bile.h"
#include "dialogs.h"
#include "graph/graph.h"
#include "graph/language.h"
#include "graph/method.h"
#include "keypad.h"
#include "panel.h"
#include "program.h"

#include <string>

namespace {

// The method as the panel beside the screen writes it; the steps below light its lines by
// their numbers.
const methodtext method = {N_("Interclasarea a doua shiruri"),
                           {
                               N_("ordoneaza cele doua shiruri"), // 1
                               N_("cit timp au bile amindoua:"),  // 2
                               N_("  compara verde cu roshie"),   // 3
                               N_("  daca verde e mai mica:"),    // 4
                               N_("    muta verde in final"),     // 5
                               N_("  altfel (roshie mai mica):"), // 6
                               N_("    muta roshie in final"),    // 7
                               N_("daca primul shir mai are:"),   // 8
                               N_("  muta-i bilele in final"),    // 9
                               N_("daca al doilea mai are:"),     // 10
                               N_("  muta-i bilele in final"),    // 11
                               N_("interclasarea s-a terminat"),  // 12
                           },
                           {N_("Comparatii"), N_("Mutari")}};

// Puts a[1..n] in non-decreasing order of their numbers by passes of neighbour exchanges, so
// that equal numbers keep the order they were keyed in, and gives a[p] the x of place p on its
// own row. Draws nothing.
void ordonare(sbile& a, int n) {
    bool ord;
    do {
        ord = true;
        for (int i = 1; i <= n - 1; ++i) {
            if (a[i].getnr() > a[i + 1].getnr()) {
                const bila aux = a[i];
                a[i] = a[i + 1];
                a[i + 1] = aux;
                ord = false;
            }
        }
    } while (!ord);
    for (int i = 1; i <= n; ++i) a[i].setxy(36 * i - 16, a[i].gety());
}

// Writes an input prompt of the keying phase in yellow, in the lesson's text style.
void prompt(int y, const std::string& s) {
    SetColor(14);
    SetTextStyle(1, 0, 3);
    SetTextJustify(0, 2);
    OutTextXY(20, y, s);
}

} // namespace

// Runs the lesson from its title to its end message; returns at once on Cancel or CANCEL.
void interclass() {
    BeginMethod(method);
    showtitle(90, tr("Interclasarea a doua shiruri"));

    int na, nb;
    readnumber1(2, 17, na, nb);
    if (na == -1 || nb == -1) return;

    sbile a, b;
    m.hide();
    ClearDevice();
    prompt(20, tr("Introdu primul shir de bile:"));
    m.show();
    // White is in force while the keypad draws its frames.
    SetColor(15);
    if (!readbile(a, na, 70)) return;
    // The first row stays on the screen while the second one is keyed in.
    m.hide();
    prompt(110, tr("Introdu al doilea shir de bile:"));
    m.show();
    SetColor(15);
    if (!readbile(b, nb, 160)) return;

    m.hide();
    ClearDevice();
    setpauza(6);
    m.show();
    ordonare(a, na);
    ordonare(b, nb);
    for (int p = 1; p <= na; ++p) a[p].draw();
    for (int p = 1; p <= nb; ++p) b[p].draw();
    SetTextStyle(1, 0, 3);
    SetTextJustify(0, 2);
    MethodLine(1);
    say(tr("Am sortat in prealabil cele doua shiruri"), tr("pentru a le putea interclasa"), 15);

    int i = 1, j = 1, k = 0;
    while (i <= na && j <= nb) {
        a[i].drawcolor(10);
        b[j].drawcolor(12);
        MethodLine(3);
        say(tr("Se compara capetele din cele doua shiruri"), tr("adica bila verde cu cea roshie"),
            15);
        MethodCompared();
        if (a[i].getnr() < b[j].getnr()) {
            MethodLine(4);
            say(tr("Bila verde (din primul shir) este mai mica"),
                tr("ashadar o trecem in shirul final"), 10);
            ++k;
            a[i].move(36 * k - 16, 250);
            MethodMoved();
            ++i;
            MethodLine(5);
            say(tr("Mutarea a fost efectuata"), "", 10);
        } else {
            MethodLine(6);
            say(tr("Bila roshie (din al doilea shir) este mai mica"),
                tr("ashadar o trecem in shirul final"), 12);
            ++k;
            b[j].move(36 * k - 16, 250);
            MethodMoved();
            ++j;
            MethodLine(7);
            say(tr("Mutarea a fost efectuata"), "", 12);
        }
    }

    if (i <= na) {
        MethodLine(8);
        say(tr("Au mai ramas elemente in primul shir, pe care"),
            tr("le adaugam pe toate la shirul final"), 10);
        for (; i <= na; ++i) {
            a[i].drawcolor(10);
            ++k;
            a[i].move(36 * k - 16, 250);
            MethodMoved();
        }
    }
    if (j <= nb) {
        MethodLine(10);
        say(tr("Au mai ramas elemente in al doilea shir, pe care"),
            tr("le adaugam pe toate la shirul final"), 12);
        for (; j <= nb; ++j) {
            b[j].drawcolor(12);
            ++k;
            b[j].move(36 * k - 16, 250);
            MethodMoved();
        }
    }

    MethodLine(12);
    message(tr("Interclasarea s-a terminat"), "", 15);
    SetLastWait();
    waitkm();
    setpauza(2);
}
