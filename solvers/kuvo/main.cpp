// kuvo: reads "kuvo.in", writes "kuvo.out" in the current directory.
#include "cmdline.h"
#include "kuvo.h"
#include "solverfile.h"

int main(int argc, char** argv) {
    if (const int status = solvers::commandline(argc, argv, solvers::kuvohelp); status >= 0)
        return status;
    return solvers::runsolver("kuvo", "kuvo.in", "kuvo.out", kuvo::kuvo);
}
