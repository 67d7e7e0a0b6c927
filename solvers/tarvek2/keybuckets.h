// The tally keys of the numbers, gathered by bucket as they are read.
#pragma once

#include "prefetch.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvek2 {

// A key's top bits choose its bucket, so that each bucket holds few enough distinct keys
// to be counted in a table that stays in the cache; a single table of all distinct keys
// would be reached at random, a memory miss per number. The keys go straight into blocks
// of one arena as they are read, each bucket filling a block at a time, so that they are
// written once and the arena's pages are touched only as its blocks are handed out.
class keybuckets {
  public:
    static constexpr std::size_t block = 256; // keys a block

    // For about `expected` keys: about a thousand keys a bucket. More may come; the arena
    // grows for them.
    explicit keybuckets(std::size_t expected);
    ~keybuckets();
    keybuckets(const keybuckets&) = delete;
    keybuckets& operator=(const keybuckets&) = delete;

    void add(std::uint64_t key) {
        const std::size_t b = bucketof(key);
        // Blocks start at multiples of their size, so a bucket's block is full (or it
        // has none yet) exactly when its next place is such a multiple.
        if (next[b] % block == 0) newblock(b);
        arena[next[b]++] = key;
    }

    // The number of top bits that choose a bucket.
    int bits() const { return topbits; }

    // Calls take(first, last) for every run of keys added, bucket by bucket in order, the
    // keys of a run from `first` up to `last`, and done() after the last run of each bucket.
    template <class Take, class Done> void each(Take&& take, Done&& done) const {
        const std::size_t buckets = next.size();
        std::vector<std::uint32_t> start(buckets + 1, 0);
        for (const std::uint32_t b : owner) ++start[b + 1];
        for (std::size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
        std::vector<std::uint32_t> byowner(owner.size());
        {
            std::vector<std::uint32_t> at(start.begin(), start.end() - 1);
            for (std::size_t i = 0; i < owner.size(); ++i)
                byowner[at[owner[i]]++] = static_cast<std::uint32_t>(i);
        }
        for (std::size_t b = 0; b < buckets; ++b) {
            for (std::size_t p = start[b]; p < start[b + 1]; ++p) {
                // The next block's first lines are asked for while this one is read: the
                // blocks lie apart, and each new one would begin with misses.
                if (p + 1 < byowner.size())
                    for (std::size_t line = 0; line < 4; ++line)
                        solvers::prefetch(arena + byowner[p + 1] * block + 8 * line);
                const std::size_t first = byowner[p] * block;
                const std::size_t last = p + 1 == start[b + 1] ? next[b] : first + block;
                take(arena + first, arena + last);
            }
            done();
        }
    }

    // The arena as working space once the keys are no longer needed: at least as many
    // words as keys were added.
    std::span<std::uint64_t> space() { return {arena, capacity}; }

  private:
    std::size_t bucketof(std::uint64_t key) const {
        return static_cast<std::size_t>((key >> 1) >> (63 - topbits));
    }
    void newblock(std::size_t b);

    int topbits;
    std::uint64_t* arena = nullptr;
    std::size_t capacity = 0;         // words in the arena
    std::vector<std::size_t> next;    // per bucket: where its next key goes in the arena
    std::vector<std::uint32_t> owner; // per block handed out: its bucket
};

} // namespace tarvek2
