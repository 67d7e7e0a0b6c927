// Reference versions of the three solvers: plain transcriptions of the original
// algorithms, step by step, over arrays used from index 1 but sized to the input instead
// of fixed. Numbers are read with the standard stream's base-detecting extraction. They
// are slow on purpose and exist only to check the fast programs against, in the tests
// and in the benchmark; they expect input that the fast programs accept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reference {

// tarvek2 as first written: exchange sort by signature, grouping from each leader.
std::string tarvek2(std::string_view input);

// The exchange sort alone: the final order of the indices 0..n-1 of `nrs`.
std::vector<std::size_t> exchangesort(const std::vector<unsigned>& nrs);

// trolm as first written: each row against every earlier one, labels relabelled row by
// row. Codes are compared as whole integers.
std::string trolm(std::string_view input);

// kuvo as first written: trial division of every number from b down to a. Numbers below
// 1 are passed over instead of being counted, and so are those above 1000000000, which
// never qualify.
std::string kuvo(std::string_view input);

} // namespace reference
