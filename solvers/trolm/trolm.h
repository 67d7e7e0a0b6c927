// trolm: groups the rows of a table that share an item code, directly or through a chain
// of rows.
#pragma once

#include "solverfile.h"

#include <string>
#include <string_view>

namespace trolm {

// Reads "trolm.in" text (the row count n, the codes per row k, then n x k codes, each any
// 64-bit integer) and writes the bytes of "trolm.out": one line per group in the order of
// the group's label, each holding the group's row numbers in increasing order, each
// followed by one space. Throws solvers::badinput for input that is not such a table.
void trolm(solvers::intreader& in, solvers::output& out);

// The same on an input text in memory, returning the output bytes.
std::string trolm(std::string_view input);

} // namespace trolm
