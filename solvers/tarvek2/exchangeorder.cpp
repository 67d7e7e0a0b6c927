#include "exchangeorder.h"

#include "bigpages.h"

// Only three kinds of entry matter for the tracked signature T: below it (S), equal to it
// (E) and above it (B). Pass i of the sort takes the value at i and exchanges in, going
// right, each entry smaller than the one now at i; so the entries that move form a chain
// of falling values, each landing where the next one stood and the last at i.
//
// While entries below T remain after i (the first L passes, L being the number of S):
// - S at i: the whole chain is of S; no E moves and every position keeps its kind.
// - Otherwise let f be the first position from i on that is not B. If it holds an S,
//   the chain's B part shifts along and i turns S, f turns B. If it holds an E, that E
//   is in the chain (everything before it is above T) and lands where the first S after
//   it, s, stood: i turns S, f turns B (unless f = i), s turns E.
// Afterwards only E and B remain from position L on, and each later pass brings the
// first E to its place past B entries only, so the E entries keep their order. That
// order, after pass L - 1, is the final one.
//
// Positions before f are all B or passed, and no S ever appears again after i, so both f
// and the search for s only move right: the whole run costs one sweep of the entries.

namespace tarvek2 {

namespace {

enum kind : std::uint8_t { below, equal, above };

} // namespace

std::vector<std::uint32_t> exchangeorder(std::span<const std::uint8_t> nrs, std::uint8_t tracked) {
    solvers::bigvector<std::uint64_t> scratch(nrs.size());
    const std::span<const std::uint32_t> order = exchangeorder(nrs, tracked, scratch);
    return {order.begin(), order.end()};
}

std::span<const std::uint32_t> exchangeorder(std::span<const std::uint8_t> nrs,
                                             std::uint8_t tracked,
                                             std::span<std::uint64_t> scratch) {
    const std::size_t n = nrs.size();
    // For an E, which entry it is, in the first half of the words; the kinds after those.
    auto* const entry = reinterpret_cast<std::uint32_t*>(scratch.data());
    auto* const kindat = reinterpret_cast<std::uint8_t*>(entry + n);
    std::size_t l = 0;
    for (std::size_t p = 0; p < n; ++p) {
        kindat[p] = nrs[p] < tracked ? below : nrs[p] == tracked ? equal : above;
        entry[p] = static_cast<std::uint32_t>(p);
        l += nrs[p] < tracked;
    }
    std::size_t f = 0, s = 0;
    for (std::size_t i = 0; i < l; ++i) {
        if (kindat[i] == below) continue;
        if (f < i) f = i;
        while (kindat[f] == above) ++f;
        if (kindat[f] == below) {
            kindat[i] = below;
            kindat[f] = above;
            continue;
        }
        if (s <= f) s = f + 1;
        while (kindat[s] != below) ++s;
        kindat[s] = equal;
        entry[s] = entry[f];
        kindat[f] = above;
        kindat[i] = below;
    }
    // The order is gathered at the start of the entries, none written before it is read.
    std::size_t found = 0;
    for (std::size_t p = l; p < n; ++p)
        if (kindat[p] == equal) entry[found++] = entry[p];
    return {entry, found};
}

} // namespace tarvek2
