// quendaro: an interactive lesson on sorting with numbered balls.
#include "bile/bile.h"
#include "cmdline.h"
#include "graph/graph.h"
#include "lessons/lessons.h"
#include "menu.h"
#include "program.h"

namespace {

int body(int argc, char** argv) {
    if (const int status = commandline(argc, argv); status >= 0) return status;
    // Every run of the body starts at the balls' pace of start-up.
    setpauza(2);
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

} // namespace

int main(int argc, char** argv) {
    return RunProgram(body, argc, argv);
}
