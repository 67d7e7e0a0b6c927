// quendaro: an interactive lesson on sorting with numbered balls.
#include "bile/icon.h"
#include "graph/graph.h"
#include "program.h"

int main(int argc, char** argv) {
    seticon();
    return RunProgram(program, argc, argv);
}
