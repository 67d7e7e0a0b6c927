// solvers_bench compare: times each solver's computation against its reference version
// on the same input text, in this one process, checks that both give the same bytes and
// prints the times and their ratio.
// solvers_bench programs BINDIR FLOOR WORKDIR [ROUNDS [BEFOREDIR]]: runs the programs of
// BINDIR as a whole on the goal inputs, each beside the floor program FLOOR on the same
// file, and prints their times, the ratio and the peak memory, and the ratio for the
// writing of the same output alone (by solvers_writefloor, beside FLOOR); with BEFOREDIR,
// its programs too, in turn with the others, and their ratios beside.
#include "inputs.h"
#include "kuvo.h"
#include "reference/reference.h"
#include "tarvek2.h"
#include "trolm.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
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

// One input of the whole-program table: which program reads it, and the goal it is held
// to: at most `times` the plain floor's time (1.5 for tarvek2, 2 for trolm, which also
// hashes and joins every code), or within `seconds` where the floor says nothing (kuvo
// reads two numbers).
struct goal {
    const char* name;
    const char* program;
    const char* file;
    std::string (*text)();
    double seconds; // 0: held to `times` the plain floor
    double times() const { return std::string_view(program) == "tarvek2" ? 1.5 : 2; }
};

std::vector<goal> goals() {
    return {
        {"10^6 numbers below 2^63", "tarvek2", "tarvek.in",
         [] { return benchinputs::tarvek2even(1000000, 1); }, 0},
        {"10^6 numbers of 1 to 19 digits", "tarvek2", "tarvek.in",
         [] { return benchinputs::tarvek2list(1000000, 1); }, 0},
        {"10^6 numbers, falling signatures", "tarvek2", "tarvek.in",
         [] { return benchinputs::tarvek2falling(1000000, 1); }, 0},
        {"10^6 numbers, all in one group", "tarvek2", "tarvek.in",
         [] { return benchinputs::tarvek2onegroup(1000000, 1); }, 0},
        {"10^6 numbers, all in different groups", "tarvek2", "tarvek.in",
         [] { return benchinputs::tarvek2allgroups(1000000, 1); }, 0},
        {"10^5 rows of 20 codes below 10^6", "trolm", "trolm.in",
         [] { return benchinputs::trolmeven(100000, 20, 1000000, 2); }, 0},
        {"10^5 rows of 20 64-bit codes", "trolm", "trolm.in",
         [] { return benchinputs::trolmtable(100000, 20, 2); }, 0},
        {"10^5 rows of 20, one chain", "trolm", "trolm.in",
         [] { return benchinputs::trolmchain(100000, 20); }, 0},
        {"10^5 rows of 20, no shared codes", "trolm", "trolm.in",
         [] { return benchinputs::trolmnoshared(100000, 20, 2); }, 0},
        {"10^5 rows of 20, one code repeated", "trolm", "trolm.in",
         [] { return benchinputs::trolmrepeated(100000, 20, 2); }, 0},
        {"1 .. 1000000000", "kuvo", "kuvo.in", [] { return benchinputs::kuvorange(1, 1000000000); },
         0.5},
        {"1 .. 1000000", "kuvo", "kuvo.in", [] { return benchinputs::kuvorange(1, 1000000); }, 0.1},
        {"500000000 .. 500999999", "kuvo", "kuvo.in",
         [] { return benchinputs::kuvorange(500000000, 500999999); }, 0.1},
        {"999000001 .. 1000000000", "kuvo", "kuvo.in",
         [] { return benchinputs::kuvorange(999000001, 1000000000); }, 0.1},
        {"999300001 .. 1000000000", "kuvo", "kuvo.in",
         [] { return benchinputs::kuvorange(999300001, 1000000000); }, 0.1},
        {"2146483648 .. 2147483647", "kuvo", "kuvo.in",
         [] { return benchinputs::kuvorange(2146483648, 2147483647); }, 0.1},
    };
}

struct timing {
    double seconds;
    double processor; // seconds on a processor, in the program and in the system for it
    double megabytes; // peak resident
};

// Runs `argv` in `dir` with its output thrown away, and measures it; exits on failure.
timing runin(const std::filesystem::path& dir, const std::vector<std::string>& argv) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (::chdir(dir.c_str()) != 0 || null < 0) ::_exit(127);
        ::dup2(null, 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed in %s\n", argv[0].c_str(), dir.c_str());
        std::exit(1);
    }
    const auto secondsof = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return timing{seconds, secondsof(usage.ru_utime) + secondsof(usage.ru_stime),
                  static_cast<double>(usage.ru_maxrss) / 1024};
}

double medianof(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The runs of one program on one input.
struct runs {
    std::vector<double> seconds, processor, peaks;

    void add(const timing& t) {
        seconds.push_back(t.seconds);
        processor.push_back(t.processor);
        peaks.push_back(t.megabytes);
    }
};

// Runs each program on each goal input beside the floor, `rounds` times, floor and
// program one after the other, and prints the medians and their ratio (and that of the
// processor times, which waiting on the machine does not stretch), the peak memory
// against its bound (twice the input plus 16 MB), and whether each goal is met. Each
// round also writes an output of the program's output's size alone, and its ratio to the
// floor shows what of the program's time the output takes by itself. With
// `beforedir`, each round also runs its program after the floor, first or second in turn,
// so that both meet the machine as it is, and prints its two ratios at the end of the row.
int programs(const std::string& bindir, const std::string& floor, const std::filesystem::path& work,
             int rounds, const std::string& beforedir) {
    const std::vector<goal> all = goals();
    const bool before = !beforedir.empty();
    const std::string writefloor =
        (std::filesystem::path(floor).parent_path() / "solvers_writefloor").string();
    const std::string plainfloor =
        (std::filesystem::path(floor).parent_path() / "solvers_plainfloor").string();
    std::printf("%-8s %-38s %7s %8s %8s %6s %6s %6s %6s %8s %8s  %-22s%s\n", "program", "input",
                "MB", "plain s", "whole s", "ratio", "cpu", "window", "output", "peak MB",
                "bound MB", "goal", before ? "  before: ratio    cpu window" : "");
    bool met = true;
    for (std::size_t g = 0; g < all.size(); ++g) {
        const goal& c = all[g];
        const std::filesystem::path dir = work / std::to_string(g);
        std::filesystem::create_directories(dir);
        // The input is made by a child of its own, so that this process stays small: a
        // program's peak memory as measured includes what it was forked from.
        const pid_t maker = ::fork();
        if (maker == 0) {
            std::ofstream(dir / c.file, std::ios::binary) << c.text();
            ::_exit(0);
        }
        ::waitpid(maker, nullptr, 0);
        runs floors, plains, now, was, alone;
        const std::string output = std::filesystem::path(c.file).replace_extension("out");
        for (int r = 0; r < rounds; ++r) {
            const bool nowfirst = r % 2 == 0;
            for (int turn = 0; turn < (before ? 2 : 1); ++turn) {
                const bool thisone = !before || (turn == 0) == nowfirst;
                floors.add(runin(dir, {floor, c.file}));
                plains.add(runin(dir, {plainfloor, c.file}));
                (thisone ? now : was)
                    .add(runin(dir, {(thisone ? bindir : beforedir) + "/" + c.program}));
            }
            alone.add(
                runin(dir, {writefloor, std::to_string(std::filesystem::file_size(dir / output)),
                            "alone.out"}));
        }
        const double megabytes =
            static_cast<double>(std::filesystem::file_size(dir / c.file)) / (1 << 20);
        const double bound = 2 * megabytes + 16;
        const double floortime = medianof(floors.seconds), whole = medianof(now.seconds);
        const double plaintime = medianof(plains.seconds), plaincpu = medianof(plains.processor);
        const double peak = *std::max_element(now.peaks.begin(), now.peaks.end());
        const bool fast = c.seconds > 0 ? whole <= c.seconds : whole <= c.times() * plaintime;
        const bool small = peak <= bound;
        char verdict[64];
        if (c.seconds > 0)
            std::snprintf(verdict, sizeof verdict, "%s within %.1f s%s", fast ? "ok" : "MISSED",
                          c.seconds, small ? "" : ", MEMORY");
        else
            std::snprintf(verdict, sizeof verdict, "%s",
                          fast && small ? "ok"
                          : !fast       ? "MISSED"
                                        : "MEMORY");
        std::printf("%-8s %-38s %7.1f %8.4f %8.4f %6.2f %6.2f %6.2f %6.2f %8.1f %8.1f  %-22s",
                    c.program, c.name, megabytes, plaintime, whole, whole / plaintime,
                    medianof(now.processor) / plaincpu, whole / floortime,
                    medianof(alone.seconds) / plaintime, peak, bound, verdict);
        if (before)
            std::printf("  %13.2f %6.2f %6.2f", medianof(was.seconds) / plaintime,
                        medianof(was.processor) / plaincpu, medianof(was.seconds) / floortime);
        std::printf("\n");
        std::fflush(stdout);
        met = met && fast && small;
        std::filesystem::remove_all(dir);
    }
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "compare" && argc == 2) return compare();
    const int rounds = argc >= 6 ? std::atoi(argv[5]) : 7;
    if (mode == "programs" && argc >= 5 && argc <= 7 && rounds < 1) {
        std::fprintf(stderr, "solvers_bench: rounds must be a whole number from 1, not \"%s\"\n",
                     argv[5]);
        return 2;
    }
    if (mode == "programs" && argc >= 5 && argc <= 7)
        return programs(std::filesystem::absolute(argv[2]), std::filesystem::absolute(argv[3]),
                        argv[4], rounds,
                        argc == 7 ? std::filesystem::absolute(argv[6]).string() : "");
    std::fprintf(stderr, "usage: solvers_bench compare | solvers_bench programs BINDIR FLOOR "
                         "WORKDIR [ROUNDS [BEFOREDIR]]\n");
    return 2;
}
