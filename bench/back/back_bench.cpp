// Going back from the last wait of the longest lesson: selection sort of 17 balls, the first and
// the last exchanged, on the headless screen. Each run is a child process running the program
// on a script; a run that goes back R times from the end message (and on again to it) against
// one that does not gives the time of one step back, and the child reports the record's size.
// Usage: back_bench [BACKS]   (default 20)
#include "graph/backend.h"
#include "graph/graph.h"
#include "program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string click(int x, int y) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string digit(int d) {
    if (d == 0) return click(512, 412);
    return click(477 + 35 * ((d - 1) % 3), 377 - 35 * ((d - 1) / 3));
}

// The menu's selection sort, 17 balls, and 17, 2, 3, ..., 16, 1 keyed in.
std::string entry() {
    std::string s = click(320, 200);
    for (int i = 9; i < 17; ++i) s += click(377, 239);
    s += click(260, 275);
    for (int k = 1; k <= 17; ++k) {
        const int n = k == 1 ? 17 : k == 17 ? 1 : k;
        if (n >= 10) s += digit(n / 10);
        s += digit(n % 10) + click(582, 360);
    }
    return s;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct run {
    double seconds;
    std::string out;
};

// Runs the program on the script in a child; its standard output comes back.
run run_script(const std::string& dir, const std::string& script, bool trace) {
    const std::string path = dir + "/script";
    std::ofstream(path) << script;
    int pipefd[2];
    if (pipe(pipefd) != 0) std::exit(1);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], 1);
        // The run that counts the steps ends on a script that stalls, as it should.
        if (trace && !std::freopen("/dev/null", "w", stderr)) _exit(1);
        setenv("QUENDARO_VIDEO", "headless", 1);
        setenv("QUENDARO_INPUT", path.c_str(), 1);
        if (trace) setenv("QUENDARO_TRACE", (dir + "/trace").c_str(), 1);
        char name[] = "quendaro";
        char* argv[] = {name, nullptr};
        const int code = RunProgram(program, 1, argv);
        std::printf("%zu\n", record_size());
        std::fflush(stdout);
        _exit(code);
    }
    close(pipefd[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;) out.append(buf, n);
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), out};
}

// The lesson's steps: its explanations, counted in a run with keys to spare.
int steps(const std::string& dir) {
    run_script(dir, entry() + repeat("key 32\n", 400), true);
    std::ifstream in(dir + "/trace");
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l.find(" text 20 300 ") != std::string::npos;
    return n;
}

double best_of(const std::string& dir, const std::string& script, int times, std::string& out) {
    double best = 1e9;
    for (int i = 0; i < times; ++i) {
        const run r = run_script(dir, script, false);
        best = std::min(best, r.seconds);
        out = r.out;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const int backs = argc > 1 ? std::atoi(argv[1]) : 20;
    char dir[] = "/tmp/back_bench.XXXXXX";
    if (!mkdtemp(dir)) return 1;
    const int n = steps(dir);
    const std::string to_end = entry() + repeat("key 32\n", n - 1) + "wait\n";
    const std::string leave = "key 32\n" + click(540, 420);
    std::string size_plain, size_back;
    const double plain = best_of(dir, to_end + leave, 5, size_plain);
    const double back =
        best_of(dir, to_end + repeat("back\nkey 32\nwait\n", backs) + leave, 5, size_back);
    std::printf("selection sort of 17 balls, first and last exchanged: %d steps\n", n);
    std::printf("one step back from the end message: %.1f ms (best of 5 runs of %d)\n",
                (back - plain) * 1000 / backs, backs);
    std::printf("the record of the whole run: %ld bytes\n", std::atol(size_plain.c_str()));
    std::filesystem::remove_all(dir);
    return 0;
}
