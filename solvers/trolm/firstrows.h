// The first row in which each item code appears, kept the cheapest way the codes allow.
#pragma once

#include "codetable.h"
#include "prefetch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace trolm {

// While the codes seen so far span a range of at most `widest` values, a slot per value
// of that range holds its first row, reached directly, in an array small enough for the
// cache when the codes are dense. Once they spread wider, they move to a hash table.
//
// The array's slots are a window of addresses reserved around the first code, `widest`
// values to either side: any range of at most `widest` values that holds the first code
// lies inside it, so the array never moves. Its pages come into being, zero, as the codes
// reach them, and only the range the codes span is ever touched.
class firstrows {
  public:
    // `most`: no more codes than this will be noted.
    explicit firstrows(std::size_t most);
    ~firstrows();
    firstrows(const firstrows&) = delete;
    firstrows& operator=(const firstrows&) = delete;

    // How many codes ahead of noterow to ask for what it will reach. The array's slot of a
    // code is one line, and its misses can be waited on many at a time; the table's slot
    // may take two lines and more if the search goes on, and asking as far ahead for them
    // crowds out the misses that noterow waits on.
    std::size_t ahead() const { return hashed ? 16 : 128; }

    // Asks for what noterow(code, ...) will reach, ahead of it.
    void prefetch(std::int64_t code) const {
        if (hashed) return table.prefetch(codetable::hash(code));
        const std::uint64_t at = offset(code);
        solvers::prefetch(at < window ? static_cast<const void*>(slots + at)
                                      : static_cast<const void*>(this));
    }

    // The first row recorded for `code`; records `row` for it when none is, and returns it.
    std::uint32_t noterow(std::int64_t code, std::uint32_t row) {
        if (hashed) return table.noterow(code, codetable::hash(code), row);
        const std::uint64_t at = offset(code);
        if (at >= window) return widen(code, row);
        // A branch rather than a call: codes that rise steadily take it every time.
        if (code < lo || code > hi) {
            const std::int64_t least = std::min(lo, code), greatest = std::max(hi, code);
            if (static_cast<std::uint64_t>(greatest) - static_cast<std::uint64_t>(least) > widest)
                return widen(code, row);
            lo = least;
            hi = greatest;
        }
        std::uint32_t& s = slots[at];
        if (s == 0) s = row;
        return s;
    }

  private:
    // Where `code` stands from the window's start, modulo 2^64.
    std::uint64_t offset(std::int64_t code) const {
        return static_cast<std::uint64_t>(code) - base;
    }
    std::uint32_t widen(std::int64_t code, std::uint32_t row);
    void tohash();

    bool hashed = false;
    std::uint64_t base = 0;         // the code of slots[0], modulo 2^64
    std::uint32_t* slots = nullptr; // the window, or null before the first code
    std::uint64_t window = 0;       // its slots
    std::int64_t lo = 1, hi = 0;    // the least and greatest code noted, none at first
    std::uint64_t widest;
    codetable table;
};

} // namespace trolm
