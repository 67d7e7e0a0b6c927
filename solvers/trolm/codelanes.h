// Reading a table's codes eight at a time, with the 512-bit vector instructions of the
// processors that have them (solvers::lanes::available()).
#pragma once

#include "intreader.h"

#include <cstdint>

namespace trolm {

// Reads up to `most` codes into `to` as that many calls of readint(in, -2^63, 2^63 - 1, ...)
// would, and returns how many it read. It stops before a token that is not a plain
// decimal number (digits alone, without a leading 0 unless it is "0", after a minus or not)
// and near the end of the input, where the caller reads on the ordinary way. Call it only
// where solvers::lanes::available().
std::uint64_t readlanes(solvers::intreader& in, std::uint64_t most, std::int64_t* to);

} // namespace trolm
