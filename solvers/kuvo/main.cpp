// kuvo: reads "kuvo.in", writes "kuvo.out" in the current directory.
#include "kuvo.h"
#include "solverfile.h"

int main() {
    return solvers::runsolver("kuvo", "kuvo.in", "kuvo.out", kuvo::kuvo);
}
