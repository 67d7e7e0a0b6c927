// File handling shared by the batch solvers: each reads one fixed-name file from the
// current directory and writes one, and refuses bad input without touching the output.
//
// The output is written whole or not at all: its bytes go to a file without a name in the
// output's directory, which is given a name and renamed over the output only once
// complete. Where the file system has no such files, a temporary file beside the output
// takes its place; on any error, and when the program is ended by a signal it can catch,
// that file is removed. Either way an old output stays as it was until then.
#pragma once

#include "intreader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace solvers {

// The file that becomes the output file `path` once complete. It is made when the first
// bytes are written to it; its mode is that of a plain new file, or the 0666
// bits of the regular file it replaces (never set-id, sticky or executable bits, and never
// read through a symbolic link: a link is replaced by a regular file).
struct outfile {
    std::string path;
    std::string temporary; // its name while it has one beside the output, else empty
    int fd = -1;
    bool unnamed = false;     // made without a name
    std::int64_t written = 0; // bytes written to it so far
    std::int64_t flushed = 0; // of those, the bytes whose writing to disk has begun
    bool allocate = true;     // whether to take room on the disk before each write
};

// Writing the output failed; `error` is the errno.
struct writefailure {
    int error;
};

// A solver's output bytes. They gather in `bytes`; with `file` set, spill passes them on
// to it in large pieces, so that a long output is never held whole.
struct output {
    std::string bytes;
    outfile* file = nullptr;
};

// Appends `bytes` to the temporary file, making it first if need be, and clears them.
// Throws writefailure.
void spillto(outfile& file, std::string& bytes);

// The bytes gathered before they are passed on. Written a megabyte at a time, a long
// output goes into large pages of the system's cache, and the system spends about half
// as long on it as when it comes 64 KB at a time.
inline constexpr std::size_t spillbytes = std::size_t{1} << 20;

// Passes the gathered bytes on when they are many; solvers call it after each line.
inline void spill(output& out) {
    if (out.file != nullptr && out.bytes.size() >= spillbytes) spillto(*out.file, out.bytes);
}

// A solver's whole work: reads its input from `in` and writes its output bytes to `out`.
// Throws badinput for input it refuses.
using solver = void (*)(intreader& in, output& out);

// Runs `solve` on `input` held in memory and returns all its output bytes.
std::string solvetext(solver solve, std::string_view input);

// The whole of a solver program: reads `infile`, solves, and writes `outfile`. A missing
// or unreadable file, bad input (solve throws badinput), lack of memory or a failed write
// gives one line on standard error and status 1, with the output file not written;
// success gives status 0.
int runsolver(const char* program, const char* infile, const char* outfile, solver solve);

} // namespace solvers
