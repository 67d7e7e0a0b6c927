// Deterministic benchmark inputs for the three solvers, as input-file text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace benchinputs {

// n numbers 0 .. 2^63 - 1 of 1 to 19 digits; half are rearrangements of a few thousand
// bases, so groups of several hundred members stand among many small ones.
std::string tarvek2list(std::size_t n, std::uint64_t seed);

// The same numbers ordered by falling signature, where every pass of the exchange sort
// moves a long chain.
std::string tarvek2falling(std::size_t n, std::uint64_t seed);

// n rows of k 64-bit codes. Each row draws its codes from one of n/5 clusters of codes;
// one code in a hundred comes from another cluster, which merges groups.
std::string trolmtable(std::size_t n, std::size_t k, std::uint64_t seed);

// "a b" for kuvo.
std::string kuvorange(std::int64_t a, std::int64_t b);

} // namespace benchinputs
