// quendaro: an interactive lesson on sorting with numbered balls.
#include "bile/icon.h"
#include "cmdline.h"
#include "graph/graph.h"
#include "lessons/lessons.h"
#include "menu.h"
#include "program.h"

int main(int argc, char** argv) {
    if (const int status = commandline(argc, argv); status >= 0) return status;
    seticon();
    int gd = 0, gm = 0;
    InitGraph(gd, gm, "c:\\lesson\\gfx");
    m.init();
    m.show();
    int choice;
    do {
        choice = menu();
        switch (choice) {
        case 1:
            sortsel();
            break;
        case 2:
            sortbub();
            break;
        case 3:
            sortins();
            break;
        case 4:
            interclass();
            break;
        default:
            break;
        }
    } while (choice != 5);
    CloseGraph();
    return 0;
}
