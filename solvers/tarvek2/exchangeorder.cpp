#include "exchangeorder.h"

#include <algorithm>
#include <bit>
#include <cstring>

// How one outer pass of the sort acts: position i holds an entry of signature K0; going
// right, each entry whose signature is below the one now at i is exchanged in. The entries
// exchanged are the strict records (prefix minima) of the signatures after i, so the pass
// rotates a chain i < j1 < j2 < ... < jm with signatures K0 > K1 > ... > Km: the entry
// from jm lands at i, the one from i at j1, and each from jt at jt+1. Everything else
// stays.
//
// The record after jt is the first position after i holding a signature below Kt, since
// no position between i and jt holds one. So the chain comes from one number per
// signature, its first position after i ("head"): scanning the signatures upward from
// the smallest, those whose head beats every head so far form the chain. There are few
// distinct signatures, so a pass costs a scan over them plus the chain.
//
// A signature's head only ever moves right: in a pass it loses its head and at most gains
// a position further on. So the next head is found by searching the signatures from the
// old head on, and over the whole sort each signature searches the array once.

namespace tarvek2 {

namespace {

// Rank bytes stand in an array with `pad` bytes after the last position, none of them a
// rank, so that eight bytes can always be read at once.
constexpr std::size_t pad = 8;
constexpr std::uint8_t norank = 255;

// First position from `from` on whose rank is `k`, or n if none, searching the whole rest.
std::size_t farnextof(const std::vector<std::uint8_t>& rank, std::size_t n, std::size_t from,
                      std::uint8_t k) {
    if (from >= n) return n;
    const void* at = std::memchr(rank.data() + from, k, n - from);
    return at == nullptr
               ? n
               : static_cast<std::size_t>(static_cast<const std::uint8_t*>(at) - rank.data());
}

// First position from `from` on whose rank is `k`, or n if none. The next head is mostly
// a byte or two further on, so the first eight bytes are compared at once, without a
// branch per byte that the processor could not foresee.
inline std::size_t nextof(const std::vector<std::uint8_t>& rank, std::size_t n, std::size_t from,
                          std::uint8_t k) {
    const std::uint64_t ones = 0x0101010101010101u;
    std::uint64_t word;
    std::memcpy(&word, rank.data() + from, sizeof word);
    word ^= ones * k;
    const std::uint64_t zero = (word - ones) & ~word & (ones << 7);
    if (zero == 0) return farnextof(rank, n, from + 8, k);
    const int first = std::endian::native == std::endian::little ? std::countr_zero(zero)
                                                                 : std::countl_zero(zero);
    return std::min(n, from + static_cast<std::size_t>(first) / 8);
}

} // namespace

std::vector<std::uint32_t> exchangeorder(std::span<const std::uint8_t> nrs, std::uint8_t tracked) {
    const std::size_t n = nrs.size();
    // Signatures ranked in rising order.
    std::uint8_t present[256] = {};
    for (const std::uint8_t nr : nrs) present[nr] = 1;
    if (present[tracked] == 0) return {};
    std::uint8_t rankof[256];
    std::size_t distinct = 0;
    for (std::size_t nr = 0; nr < 256; ++nr)
        rankof[nr] = present[nr] != 0 ? static_cast<std::uint8_t>(distinct++) : norank;
    std::vector<std::uint8_t> rank(n + pad, norank);
    for (std::size_t p = 0; p < n; ++p) rank[p] = rankof[nrs[p]];
    const std::uint8_t kept = rankof[tracked];

    std::vector<std::size_t> head(distinct);
    for (std::size_t k = 0; k < head.size(); ++k)
        head[k] = nextof(rank, n, 0, static_cast<std::uint8_t>(k));
    // Which entry stands where matters only for the tracked signature, so only its
    // entries are followed; the others are known by their signature alone.
    std::vector<std::uint32_t> entry(n);
    for (std::size_t p = 0; p < n; ++p) entry[p] = static_cast<std::uint32_t>(p);
    std::vector<std::uint32_t> order;

    // Signatures below `alive` have all their entries in place and no head any more.
    std::uint8_t alive = 0;
    std::uint8_t chain[256];
    std::size_t at[256];
    for (std::size_t i = 0; i < n; ++i) {
        while (head[alive] == n && alive + 1u < head.size()) ++alive;
        const std::uint8_t k0 = rank[i];
        std::size_t m = 0;
        std::size_t nearest = n;
        for (std::uint8_t k = alive; k < k0; ++k) {
            const bool record = head[k] < nearest;
            chain[m] = k;
            at[m] = head[k];
            nearest = record ? head[k] : nearest;
            m += record;
        }
        // The chain holds the records by rising signature, so by falling position: at[t]
        // is where chain[t] stands, and its entry moves on to at[t - 1]. Each signature is
        // given its new position before its next head is sought, so that search stops
        // there at the latest; the chain's smallest signature searches on from at[0].
        if (m == 0) {
            if (k0 == kept) order.push_back(entry[i]);
            head[k0] = nextof(rank, n, i + 1, k0);
            continue;
        }
        if (k0 == kept) entry[at[m - 1]] = entry[i];
        rank[at[m - 1]] = k0;
        head[k0] = nextof(rank, n, i + 1, k0);
        for (std::size_t t = m - 1; t > 0; --t) {
            const std::uint8_t k = chain[t];
            if (k == kept) entry[at[t - 1]] = entry[at[t]];
            rank[at[t - 1]] = k;
            head[k] = nextof(rank, n, at[t] + 1, k);
        }
        const std::uint8_t smallest = chain[0];
        rank[i] = smallest;
        if (smallest == kept) order.push_back(entry[at[0]]);
        head[smallest] = nextof(rank, n, at[0] + 1, smallest);
    }
    return order;
}

} // namespace tarvek2
