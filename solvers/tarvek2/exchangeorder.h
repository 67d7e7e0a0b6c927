// The order that tarvek2's exchange sort by signature leaves, found in one sweep instead
// of the sort's quadratic run time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarvek2 {

// For the sort "for i < j: when nrs[i] > nrs[j], exchange entries i and j", run over the
// entries of `nrs` in index order, returns the indices in `nrs` of the entries whose
// signature is `tracked`, in the order the sort leaves them. Equal signatures are never
// exchanged with each other, but the sort is not stable, and this reproduces its exact
// final order.
std::vector<std::uint32_t> exchangeorder(std::span<const std::uint8_t> nrs, std::uint8_t tracked);

// The same in `scratch`, working space of at least as many words as there are entries,
// instead of memory of its own: the indices are left at its start.
std::span<const std::uint32_t> exchangeorder(std::span<const std::uint8_t> nrs,
                                             std::uint8_t tracked,
                                             std::span<std::uint64_t> scratch);

} // namespace tarvek2
