// tarvek2: reads "tarvek.in", writes "tarvek.out" in the current directory.
#include "solverfile.h"
#include "tarvek2.h"

int main() {
    return solvers::runsolver("tarvek2", "tarvek.in", "tarvek.out", tarvek2::tarvek2);
}
