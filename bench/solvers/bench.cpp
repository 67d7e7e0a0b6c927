// solvers_bench compare: times each solver's computation against its reference version
// on the same input text, in this one process, checks that both give the same bytes and
// prints the times and their ratio.
// solvers_bench inputs DIR: writes the inputs of the speed goals, one directory each,
// for timing the programs themselves.
#include "inputs.h"
#include "kuvo.h"
#include "reference/reference.h"
#include "tarvek2.h"
#include "trolm.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using solve = std::string (*)(std::string_view);

struct comparison {
    const char* solver;
    const char* what;
    std::string input;
    solve fast;
    solve slow;
};

// Median wall time of `runs` runs of `f` on `input`; the last output goes to `out`.
double median(solve f, const std::string& input, int runs, std::string& out) {
    std::vector<double> seconds;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        out = f(input);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

int compare() {
    const std::vector<comparison> cases = {
        {"tarvek2", "50000 numbers of 1 to 19 digits", benchinputs::tarvek2list(50000, 1),
         tarvek2::tarvek2, reference::tarvek2},
        {"tarvek2", "50000 numbers, falling signatures", benchinputs::tarvek2falling(50000, 1),
         tarvek2::tarvek2, reference::tarvek2},
        {"trolm", "2000 rows of 20 codes", benchinputs::trolmtable(2000, 20, 2), trolm::trolm,
         reference::trolm},
        {"kuvo", "1 .. 300000", benchinputs::kuvorange(1, 300000), kuvo::kuvo, reference::kuvo},
        {"kuvo", "999990001 .. 1000000000", benchinputs::kuvorange(999990001, 1000000000),
         kuvo::kuvo, reference::kuvo},
    };
    std::printf("%-8s %-36s %12s %12s %10s\n", "solver", "input", "fast s", "reference s", "ratio");
    bool same = true;
    for (const comparison& c : cases) {
        std::string fastout, slowout;
        const double fast = median(c.fast, c.input, 5, fastout);
        const double slow = median(c.slow, c.input, 3, slowout);
        std::printf("%-8s %-36s %12.6f %12.6f %9.0fx%s\n", c.solver, c.what, fast, slow,
                    slow / fast, fastout == slowout ? "" : "  OUTPUTS DIFFER");
        same = same && fastout == slowout;
    }
    return same ? 0 : 1;
}

struct goal {
    const char* name;
    const char* file;
    std::string text;
};

int inputs(const std::filesystem::path& dir) {
    const std::vector<goal> goals = {
        {"tarvek2 1000000 numbers", "tarvek.in", benchinputs::tarvek2list(1000000, 1)},
        {"tarvek2 1000000 numbers falling", "tarvek.in", benchinputs::tarvek2falling(1000000, 1)},
        {"trolm 100000 rows of 20", "trolm.in", benchinputs::trolmtable(100000, 20, 2)},
        {"kuvo 1 .. 1000000000", "kuvo.in", benchinputs::kuvorange(1, 1000000000)},
        {"kuvo 1 .. 1000000", "kuvo.in", benchinputs::kuvorange(1, 1000000)},
        {"kuvo 500000000 .. 500999999", "kuvo.in", benchinputs::kuvorange(500000000, 500999999)},
        {"kuvo 999000001 .. 1000000000", "kuvo.in", benchinputs::kuvorange(999000001, 1000000000)},
        {"kuvo 999300001 .. 1000000000", "kuvo.in", benchinputs::kuvorange(999300001, 1000000000)},
        {"kuvo 2146483648 .. 2147483647", "kuvo.in",
         benchinputs::kuvorange(2146483648, 2147483647)},
    };
    for (const goal& g : goals) {
        const std::filesystem::path at = dir / g.name;
        std::filesystem::create_directories(at);
        std::ofstream(at / g.file, std::ios::binary) << g.text;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "compare" && argc == 2) return compare();
    if (mode == "inputs" && argc == 3) return inputs(argv[2]);
    std::fprintf(stderr, "usage: solvers_bench compare | solvers_bench inputs DIR\n");
    return 2;
}
