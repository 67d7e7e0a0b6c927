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

// n numbers drawn evenly from 0 .. 2^63 - 1, nearly all of 18 or 19 digits.
std::string tarvek2even(std::size_t n, std::uint64_t seed);

// n rearrangements of the same 19 digits: all numbers in one group.
std::string tarvek2onegroup(std::size_t n, std::uint64_t seed);

// n numbers of 19 digits, no two made of the same digits: every group of one number.
std::string tarvek2allgroups(std::size_t n, std::uint64_t seed);

// n rows of k codes drawn evenly from 0 .. below - 1.
std::string trolmeven(std::size_t n, std::size_t k, std::int64_t below, std::uint64_t seed);

// n rows of k codes in which row i holds code i and code i + 1 and codes of its own:
// one chain through every row, each row joining the group of the row before.
std::string trolmchain(std::size_t n, std::size_t k);

// n rows of k codes, every code a different number: no row shares anything.
std::string trolmnoshared(std::size_t n, std::size_t k, std::uint64_t seed);

// n rows each holding one code k times, drawn from n / 4 codes.
std::string trolmrepeated(std::size_t n, std::size_t k, std::uint64_t seed);

// n rows of k 64-bit codes. Each row draws its codes from one of n/5 clusters of codes;
// one code in a hundred comes from another cluster, which merges groups.
std::string trolmtable(std::size_t n, std::size_t k, std::uint64_t seed);

// "a b" for kuvo.
std::string kuvorange(std::int64_t a, std::int64_t b);

} // namespace benchinputs
