// The first row in which each item code appears, kept the cheapest way the codes allow.
#pragma once

#include "bigpages.h"
#include "codetable.h"
#include "prefetch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace trolm {

// While the codes seen so far span a range of at most `widest` values, a slot per value
// of that range holds its first row, reached directly, in an array small enough for the
// cache when the codes are dense. Once they spread wider, they move to a hash table.
class firstrows {
  public:
    // `most`: no more codes than this will be noted.
    explicit firstrows(std::size_t most);

    // Asks for what noterow(code, ...) will reach, ahead of it.
    void prefetch(std::int64_t code) const {
        const std::uint64_t at =
            static_cast<std::uint64_t>(code) - static_cast<std::uint64_t>(base);
        const void* where = hashed              ? table.slotof(codetable::hash(code))
                            : at < slots.size() ? static_cast<const void*>(slots.data() + at)
                                                : static_cast<const void*>(this);
        solvers::prefetch(where);
    }

    // The first row recorded for `code`; records `row` for it when none is, and returns it.
    std::uint32_t noterow(std::int64_t code, std::uint32_t row) {
        if (hashed) return table.noterow(code, codetable::hash(code), row);
        const std::uint64_t at =
            static_cast<std::uint64_t>(code) - static_cast<std::uint64_t>(base);
        if (at >= slots.size()) return widen(code, row);
        std::uint32_t& s = slots[static_cast<std::size_t>(at)];
        if (s == 0) {
            s = row;
            lo = std::min(lo, code);
            hi = std::max(hi, code);
        }
        return s;
    }

  private:
    std::uint32_t widen(std::int64_t code, std::uint32_t row);

    bool hashed = false;
    std::int64_t base = 0;                   // the code of slots[0]
    solvers::bigvector<std::uint32_t> slots; // 0: not seen yet
    std::int64_t lo = 0, hi = 0;             // the least and greatest code in slots
    std::size_t widest;
    codetable table;
};

} // namespace trolm
