// tarvek2: groups numbers made of the same decimal digits, each digit as often.
#pragma once

#include "solverfile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvek2 {

// Signature of a number: (count of decimal digits) x 100 + (count of distinct digits);
// 0 has the one digit 0.
std::uint16_t signature(std::int64_t nr);

// Reads "tarvek.in" text (a count n, then n numbers 0 .. 2^63 - 1) and writes the bytes
// of "tarvek.out": the number of groups, the size of the largest, how many groups have
// that size, each on its own line, then the members of the first such group in the order
// of the exchange sort by signature, each followed by one space. Throws solvers::badinput
// for input that is not such a list.
void tarvek2(solvers::intreader& in, solvers::output& out);

// The same on an input text in memory, returning the output bytes.
std::string tarvek2(std::string_view input);

} // namespace tarvek2
