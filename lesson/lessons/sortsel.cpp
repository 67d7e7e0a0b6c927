// The selection sort lesson: for each place in turn, the smallest ball from there onwards is
// found and exchanged into it, every step explained and waited for.
#include "lessons/lessons.h"
#include "lessons/script.h"

#include "bile/bile.h"
#include "dialogs.h"
#include "graph/graph.h"
#include "graph/language.h"
#include "graph/method.h"
#include "panel.h"
#include "program.h"

namespace {

// The method as the panel beside the screen writes it; the steps below light its lines by
// their numbers.
const methodtext method = {N_("Sortarea prin selectzia minimului"),
                           {
                               N_("pentru k de la 1 la n-1:"),     // 1
                               N_("  bila k devine rosie"),        // 2
                               N_("  cauta minimul de la k la n"), // 3
                               N_("  daca bila rosie e minim:"),   // 4
                               N_("    ramane pe loc"),            // 5
                               N_("  altfel minimul e verde:"),    // 6
                               N_("    interschimba-le"),          // 7
                               N_("  bila k devine bleu"),         // 8
                               N_("sortarea s-a terminat"),        // 9
                           },
                           {N_("Comparatii"), N_("Interschimbari")}};

} // namespace

// Runs the lesson from its title to its end message; returns at once on Cancel or CANCEL.
void sortsel() {
    BeginMethod(method);
    showtitle(20, tr("Sortarea prin selectzia minimului"));
    const int n = readnumber(3, 17);
    if (n == -1) return;
    sbile a;
    if (!keyin(a, n, 40)) return;
    stagerow(a, n, 200);

    for (int k = 1; k <= n - 1; ++k) {
        int imin = k;
        int min = a[k].getnr();
        a[k].drawcolor(12);
        MethodLine(2);
        say(tr("In locul bilei rosii trebuie adus"), tr("minimul dintre elementele de dupa ea"),
            12);

        for (int i = k + 1; i <= n; ++i) {
            MethodCompared();
            if (a[i].getnr() < min) {
                min = a[i].getnr();
                imin = i;
            }
        }

        // The ball that turns cyan is named by a sentence of its own for each colour, so that a
        // translation keeps its own word order.
        const bool red_stays = imin == k;
        if (red_stays) {
            MethodLine(5);
            say(tr("Bila rosie e chiar minim si"), tr("ramane pe aceeasi pozitie."), 15);
        } else {
            a[imin].drawcolor(10);
            MethodLine(6);
            say(tr("S-a determinat minimul (bila verde)."),
                tr("Se interschimba bila rosie cu cea verde."), 10);
            // The records change places before the pictures do; the swap then gives each record
            // the position of its own picture again.
            const bila aux = a[k];
            a[k] = a[imin];
            a[imin] = aux;
            a[k].swap(a[imin], 100);
            MethodMoved();
            MethodLine(7);
            say(tr("Interschimbarea a fost facuta."), 10);
            a[imin].drawcolor(15);
        }

        a[k].drawcolor(3);
        MethodLine(8);
        say(red_stays ? tr("Am colorat bila rosie cu bleu pentru a marca")
                      : tr("Am colorat bila verde cu bleu pentru a marca"),
            tr("faptul ca e pe pozitzia definitiva"), 3);
    }

    MethodLine(9);
    tell(tr("Sortarea s-a terminat"), 15);
    setpauza(2);
    SetLastWait();
    waitkm();
}
