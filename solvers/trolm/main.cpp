// trolm: reads "trolm.in", writes "trolm.out" in the current directory.
#include "cmdline.h"
#include "solverfile.h"
#include "trolm.h"

int main(int argc, char** argv) {
    if (const int status = solvers::commandline(argc, argv, solvers::trolmhelp); status >= 0)
        return status;
    return solvers::runsolver("trolm", "trolm.in", "trolm.out", trolm::trolm);
}
