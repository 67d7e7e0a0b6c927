/*
 * Carries the program from start-up to exit: command line first, then the graphics screen and the
 * pointer, then a loop between the menu and the chosen lesson until the choice is 5.
 */
#include "program.h"

#include "bile/bile.h"
#include "bile/icon.h"
#include "cmdline.h"
#include "graph/graph.h"
#include "lessons/lessons.h"
#include "menu.h"

tmouse m;

int program(int argc, char** argv) {
    // A status of 0 or more is an exit code, returned before the graphics start.
    if (const int status = commandline(argc, argv); status >= 0) return status;
    // Each run starts from the balls' pace at start-up, also when the layer runs it again.
    setpauza(2);
    seticon();
    int gd = 0, gm = 0;
    InitGraph(gd, gm, "c:\\lesson\\gfx");
    // init leaves the pointer hidden, so show has to follow it.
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
