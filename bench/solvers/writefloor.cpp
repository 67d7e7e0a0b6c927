// solvers_writefloor BYTES FILE: the least a program must do to give an output of BYTES
// bytes: it writes lines of digits to FILE as the solvers write their outputs, through a
// file synced to the disk, named and renamed over FILE, and computes nothing. Beside
// the floor, it shows what a solver's output costs on its own.
#include "solverfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::int64_t wanted = 0;

void writeonly(solvers::intreader&, solvers::output& out) {
    std::string piece;
    while (piece.size() < (std::size_t{1} << 16)) piece += "1234567890123456789 ";
    for (std::int64_t left = wanted; left > 0;) {
        const auto bytes = static_cast<std::size_t>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(piece.size())));
        out.bytes.append(piece, 0, bytes);
        left -= static_cast<std::int64_t>(bytes);
        solvers::spill(out);
    }
}

} // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    if (argc == 3) wanted = std::strtoll(argv[1], &end, 10);
    if (argc != 3 || end == argv[1] || *end != '\0' || wanted < 0) {
        std::fprintf(stderr, "usage: solvers_writefloor BYTES FILE\n");
        return 2;
    }
    return solvers::runsolver("solvers_writefloor", "/dev/null", argv[2], writeonly);
}
