// Reading and tallying numbers eight at a time, with the 512-bit vector instructions of
// the processors that have them (solvers::lanes::available()).
#pragma once

#include "intreader.h"
#include "keybuckets.h"
#include "numbers.h"

#include <cstdint>

namespace tarvek2 {

// Reads up to `most` numbers as that many calls of readint(in, 0, 2^63 - 1, ...) would,
// and keeps each in `got` and its tally's key in `keys`, exactly as they are kept when
// read one at a time; returns how many it read. It stops before a token that is not a
// plain decimal number (digits alone, without a leading 0 unless it is "0", at most
// 2^63 - 1) and near the end of the input, where the caller reads on the ordinary way.
// Call it only where solvers::lanes::available().
std::uint64_t readlanes(solvers::intreader& in, std::uint64_t most, numbers& got, keybuckets& keys);

} // namespace tarvek2
