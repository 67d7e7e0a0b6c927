/*
 * Sizes the arena that keys are gathered in and hands out its blocks in order, moving to one twice
 * as large when they run out.
 */
#include "keybuckets.h"

#include "bigpages.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace tarvek2 {

// A million expected keys shift down to 976, which gives 10 bits and 1024 buckets; fewer than 1024
// keys give a single bucket.
keybuckets::keybuckets(std::size_t expected)
    : topbits(std::clamp(static_cast<int>(std::bit_width(expected >> 10)), 0, 14)) {
    const std::size_t buckets = std::size_t{1} << topbits;
    // Every bucket's last block may be partly filled; the others are full.
    capacity = (expected / block + buckets + 1) * block;
    arena = solvers::bigpages<std::uint64_t>().allocate(capacity);
    next.assign(buckets, 0);
}

keybuckets::~keybuckets() {
    solvers::bigpages<std::uint64_t>().deallocate(arena, capacity);
}

void keybuckets::newblock(std::size_t b) {
    const std::size_t start = owner.size() * block;
    if (start + block > capacity) {
        const std::size_t bigger = 2 * capacity;
        std::uint64_t* moved = solvers::bigpages<std::uint64_t>().allocate(bigger);
        // The places in next are indexes, not pointers, so they still hold after the move.
        std::memcpy(moved, arena, start * sizeof *arena);
        solvers::bigpages<std::uint64_t>().deallocate(arena, capacity);
        arena = moved;
        capacity = bigger;
    }
    owner.push_back(static_cast<std::uint32_t>(b));
    next[b] = start;
}

} // namespace tarvek2
