// trolm: reads "trolm.in", writes "trolm.out" in the current directory.
#include "solverfile.h"
#include "trolm.h"

int main() {
    return solvers::runsolver("trolm", "trolm.in", "trolm.out", trolm::trolm);
}
