// quendaro: an interactive lesson on sorting with numbered balls.
#include "graph/graph.h"
#include "program.h"

int main(int argc, char** argv) {
    return RunProgram(program, argc, argv);
}
