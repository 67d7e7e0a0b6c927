// The first row in which each item code appears, kept the cheapest way the codes allow.
#pragma once

#include "codetable.h"

#include <cstddef>
#include <cstdint>

namespace trolm {

// While the codes seen so far span a range of at most `widest` values, a slot per value
// of that range holds its first row, reached directly, in an array that stays in the cache
// when the codes lie close together. Once they spread wider, they move to a hash table.
//
// The array's slots are a window of addresses reserved around the first code, `widest`
// values to either side: any range of at most `widest` values that holds the first code
// lies inside it, so the array never moves. Its pages come into being, zero, as the codes
// reach them, and only the range the codes span is ever touched. `widest` keeps that
// within the input's size: a quarter of its bytes when the size is known. When it is not,
// the range may span four values for each code in the array (and some), which costs no
// more than the hash table would for the same codes.
class firstrows {
  public:
    // `inputbytes`: the size of the input, or 0 when it is not known.
    explicit firstrows(std::uint64_t inputbytes);
    ~firstrows();
    firstrows(const firstrows&) = delete;
    firstrows& operator=(const firstrows&) = delete;

    // Asks for what noterow(code, ...) will reach, ahead of it (inlined always, as
    // codetable::prefetch).
    [[gnu::always_inline]] void prefetch(std::int64_t code) const {
        if (hashed) return table.prefetch(code);
        const std::uint64_t at = offset(code);
        if (at < window) __builtin_prefetch(slots + at);
    }

    // The first row recorded for `code`; records `row` for it when none is, and returns it.
    std::uint32_t noterow(std::int64_t code, std::uint32_t row) {
        if (hashed) return table.noterow(code, row);
        const std::uint64_t at = offset(code);
        if (at >= window || code < lo || code > hi) return widen(code, row);
        if (slots[at] == 0) {
            slots[at] = row;
            ++noted;
        }
        return slots[at];
    }

  private:
    // Where `code` stands from the window's start, modulo 2^64.
    std::uint64_t offset(std::int64_t code) const {
        return static_cast<std::uint64_t>(code) - base;
    }
    std::uint32_t widen(std::int64_t code, std::uint32_t row);
    void tohash();

    bool sized; // whether the input's size bounds `widest`
    std::uint64_t widest;
    bool hashed = false;
    std::uint64_t base = 0;         // the code of slots[0], modulo 2^64
    std::uint32_t* slots = nullptr; // the window, or null before the first code
    std::uint64_t window = 0;       // its slots
    std::int64_t lo = 1, hi = 0;    // the least and greatest code noted, none at first
    std::uint64_t noted = 0;        // codes in the array
    codetable table{0};
};

} // namespace trolm
