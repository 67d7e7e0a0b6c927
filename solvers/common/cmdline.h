// The command line of the batch solvers: each takes only --help and --version, and with no
// arguments solves its files as always.
#pragma once

namespace solvers {

// What a solver's --help says of it.
struct solverhelp {
    const char* name;  // the program
    const char* about; // what it does, a few lines
    const char* files; // its input and output files, a line each
};

extern const solverhelp tarvek2help;
extern const solverhelp trolmhelp;
extern const solverhelp kuvohelp;

// Reads the command line. Returns -1 when the program goes on to solve, or the exit code to end
// with at once: 0 after --help or --version, written to standard output; 2 after one line on
// standard error naming an unknown option or a stray argument (anything after --help or
// --version is one), its control bytes escaped; 1 when the help or the version cannot be
// written.
int commandline(int argc, char** argv, const solverhelp& help);

} // namespace solvers
