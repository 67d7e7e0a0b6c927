// What each solver's --help says it does and which files it uses.
#include "cmdline.h"

namespace solvers {

// helptext joins these strings as they stand, so the about and files texts must each end with a
// newline. The declarations in cmdline.h also matter: without extern there, a const object here
// would be invisible to other source files.
const solverhelp tarvek2help{
    "tarvek2",
    "Groups numbers made of the same decimal digits, each digit as many times (112, 121 and\n"
    "211 are one group), and reports how many groups there are, the size of the largest, how\n"
    "many groups have that size, and the members of the first of them.\n",
    "  tarvek.in   read: a count, then that many numbers from 0 to 2^63 - 1\n"
    "  tarvek.out  written: the number of groups, the largest size, how many groups have it,\n"
    "              then the members of the first such group\n"};

// The name also opens the solver's error lines and its version line, not just the usage line.
const solverhelp trolmhelp{
    "trolm",
    "Groups the rows of a table that share a code, directly or through a chain of rows, and\n"
    "writes one line of row numbers per group.\n",
    "  trolm.in    read: the row count, the codes per row, then the codes row by row\n"
    "              (any 64-bit integers)\n"
    "  trolm.out   written: one line per group, its row numbers in increasing order\n"};

// For the range 1 to 10 the answer is 6 4 3: 6, 8 and 10 have four divisors each, and 6 is the
// smallest.
const solverhelp kuvohelp{
    "kuvo",
    "Finds in the range from a to b the smallest number with the most divisors, and counts\n"
    "the numbers of the range that have as many. Numbers outside 1 .. 1000000000 are passed\n"
    "over.\n",
    "  kuvo.in     read: two 32-bit integers a b\n"
    "  kuvo.out    written: the number, its count of divisors and how many numbers have it\n"};

} // namespace solvers
