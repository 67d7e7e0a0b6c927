// File handling shared by the batch solvers: each reads one fixed-name file from the
// current directory and writes one, and refuses bad input without touching the output.
#pragma once

#include <string>
#include <string_view>

namespace solvers {

// Reads the whole file at `path` into `text`. On failure returns false with the system's
// reason in `error`.
bool readfile(const std::string& path, std::string& text, std::string& error);

// Replaces the file at `path` by `bytes`, whole or not at all: the bytes go to a new file
// in the same directory, which is renamed over `path` only once it is complete. An
// existing file keeps its permission bits. On failure returns false with the reason in
// `error`; nothing is left behind and an existing file is unchanged.
bool writefile(const std::string& path, std::string_view bytes, std::string& error);

// The whole of a solver: reads `infile`, turns its text into output bytes with `solve`,
// and writes them to `outfile`. A missing file, bad input (solve throws badinput), lack
// of memory or a failed write gives one line on standard error and status 1, with the
// output file not written; success gives status 0.
int runsolver(const char* program, const char* infile, const char* outfile,
              std::string (*solve)(std::string_view text));

} // namespace solvers
