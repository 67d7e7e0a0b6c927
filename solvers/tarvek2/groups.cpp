#include "groups.h"

#include "tally.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The tallies are first spread over buckets by a hash, in one pass, and each bucket is
// then counted in a small table of its own that stays in the cache: a single table of
// all distinct tallies would be reached at random, one memory miss per number.

namespace tarvek2 {

namespace {

// Mixes every bit of a tally into the high bits, which choose the bucket and the slot.
std::uint64_t hash(std::uint64_t used) {
    used = (used ^ (used >> 30)) * 0xbf58476d1ce4e5b9u;
    return (used ^ (used >> 27)) * 0x94d049bb133111ebu;
}

// Open addressing over the tallies of one bucket, at most half full.
struct bucketcount {
    std::vector<std::uint64_t> tally; // 0: free
    std::vector<std::uint32_t> count;
    std::size_t filled = 0;
    int shift = 64; // slot = hash >> shift, below the bucket's own bits

    void reset(int bits) {
        tally.assign(std::size_t{1} << bits, 0);
        count.assign(tally.size(), 0);
        filled = 0;
        shift = 64 - bits;
    }

    void add(std::uint64_t used, std::uint64_t h, std::uint32_t times) {
        const std::size_t mask = tally.size() - 1;
        std::size_t at = static_cast<std::size_t>((h << bucketbits) >> shift) & mask;
        while (tally[at] != 0 && tally[at] != used) at = (at + 1) & mask;
        if (tally[at] == 0) {
            tally[at] = used;
            if (2 * ++filled > tally.size()) return grow(at, times);
        }
        count[at] += times;
    }

    // Doubles the table; the tally just placed at `at` still needs its `times`.
    void grow(std::size_t at, std::uint32_t times) {
        count[at] += times;
        std::vector<std::uint64_t> oldtally = std::move(tally);
        std::vector<std::uint32_t> oldcount = std::move(count);
        reset(64 - shift + 1);
        for (std::size_t s = 0; s < oldtally.size(); ++s)
            if (oldtally[s] != 0) add(oldtally[s], hash(oldtally[s]), oldcount[s]);
    }

    int bucketbits = 0;
};

void tallygroup(groups& g, std::uint64_t used, std::int64_t nrap) {
    ++g.ntarvek;
    if (nrap > g.max) {
        g.max = nrap;
        g.napmax = 0;
        g.nrscrt = 255;
        g.first.clear();
    }
    if (nrap != g.max) return;
    ++g.napmax;
    const std::uint8_t code = signaturecode(used);
    if (code < g.nrscrt) {
        g.nrscrt = code;
        g.first.clear();
    }
    if (code == g.nrscrt) g.first.push_back(used);
}

} // namespace

groups countgroups(std::vector<std::uint64_t>& used) {
    const std::size_t n = used.size();
    // About a thousand tallies a bucket.
    const int bits = std::clamp(static_cast<int>(std::bit_width(n >> 10)), 0, 14);
    const std::size_t buckets = std::size_t{1} << bits;
    auto bucketof = [&](std::uint64_t h) {
        return bits == 0 ? 0 : static_cast<std::size_t>(h >> (64 - bits));
    };
    std::vector<std::uint32_t> start(buckets + 1, 0);
    for (const std::uint64_t u : used) ++start[bucketof(hash(u)) + 1];
    for (std::size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    std::vector<std::uint64_t> spread(n);
    {
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (const std::uint64_t u : used) spread[next[bucketof(hash(u))]++] = u;
    }
    std::vector<std::uint64_t>().swap(used);

    groups g;
    bucketcount table;
    table.bucketbits = bits;
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::size_t m = start[b + 1] - start[b];
        table.reset(std::clamp(static_cast<int>(std::bit_width(m)), 4, 12));
        for (std::size_t p = start[b]; p < start[b + 1]; ++p)
            table.add(spread[p], hash(spread[p]), 1);
        for (std::size_t s = 0; s < table.tally.size(); ++s)
            if (table.tally[s] != 0) tallygroup(g, table.tally[s], table.count[s]);
    }
    return g;
}

} // namespace tarvek2
