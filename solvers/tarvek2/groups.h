// The groups of numbers by size, counted from their digit tallies.
#pragma once

#include "keybuckets.h"

#include <cstdint>
#include <vector>

namespace tarvek2 {

// How many groups there are, the largest size, how many groups have it, and the keys of
// the tallies of those among them whose signature is the smallest (nrscrt, as a
// signature code), in rising order.
struct groups {
    std::int64_t ntarvek = 0;
    std::int64_t max = 0;
    std::int64_t napmax = 0;
    std::uint8_t nrscrt = 255;
    std::vector<std::uint64_t> first;
};

// The groups of the numbers whose tally keys (keyof) are `keys`. Every group is one
// tally, so the order of the numbers does not matter.
groups countgroups(const keybuckets& keys);

} // namespace tarvek2
