// tarvek2: reads "tarvek.in", writes "tarvek.out" in the current directory.
#include "cmdline.h"
#include "solverfile.h"
#include "tarvek2.h"

int main(int argc, char** argv) {
    if (const int status = solvers::commandline(argc, argv, solvers::tarvek2help); status >= 0)
        return status;
    return solvers::runsolver("tarvek2", "tarvek.in", "tarvek.out", tarvek2::tarvek2);
}
