// Helpers for the tests: running quendaro on the headless screen with a script, reading its
// trace, and reading snapshots back as palette indices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct run_result {
    int exit_code = -1;
    std::string out;   // standard output
    std::string err;   // standard error
    std::string trace; // the trace file
    std::string dir;   // the scratch directory the run used (snapshots land there)
};

// A fresh scratch directory under the system's temporary directory.
std::string scratch_dir();
// What a run may have other than the usual: the script and the trace at other paths (relative to
// the scratch directory, where the script text is written as "script" all the same), and limits
// for the program alone as the shell's ulimit options ("-f 4": files of 2048 bytes at most, a
// write past it failing rather than ending the program).
struct run_setup {
    std::string input = "script";
    std::string trace = "trace";
    std::string env = {};  // assignments such as "QUENDARO_SCALE=2", as the shell reads them
    std::string args = {}; // the command line, as the shell reads it
    std::string limits;
};
// Runs the quendaro program on the headless screen with the script text, in a scratch
// directory, and collects what it left. Snapshot lines may name files relative to that directory.
run_result run_quendaro(const std::string& script, const run_setup& setup = {});
// The usual run, but for its command line or its environment.
run_setup with_args(const std::string& args);
run_setup with_env(const std::string& env);
// The lines of a trace, split.
std::vector<std::string> lines_of(const std::string& text);
// The text lines of a trace ("T text X Y ..."), without their clock field.
std::vector<std::string> texts_of(const std::string& trace);

// One OutTextXY as the trace recorded it.
struct drawn {
    long t = 0; // the virtual clock, ms
    int x = 0, y = 0, color = 0, font = 0, size = 0, h = 0, v = 0;
    std::string s;
    bool operator==(const drawn&) const = default;
};
// Reads a trace line "T text X Y COLOUR FONT SIZE HJUST VJUST TEXT"; false for other lines. The
// text may itself begin with a blank: it is all that follows the ninth separator.
bool parse_drawn(const std::string& line, drawn& out);

// A picture as palette indices, row by row, 640x480; empty when the file cannot be read or
// holds a colour outside the palette.
std::vector<std::uint8_t> read_snapshot(const std::string& path);
// Starts the headless screen inside the test process with the given script (may be empty).
void start_headless(const std::string& script);
// How many pixels of the rectangle (corners inclusive) hold the colour.
int count_color(int x1, int y1, int x2, int y2, int color);
