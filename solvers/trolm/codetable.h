// The first row in which each item code appears.
#pragma once

#include "bigpages.h"
#include <cstddef>
#include <cstdint>

namespace trolm {

// Open-addressing map from a 64-bit item code to the first row (1-based) that holds it,
// at most 70% full. It doubles whenever it must grow, whatever it was made for.
class codetable {
  public:
    // For about `expected` codes; more may come.
    explicit codetable(std::size_t expected);

    // Asks for the slot where the search for `code` starts, ahead of noterow. Inlined
    // always: a call left to a function that only prefetches can be taken for one that
    // does nothing, and dropped.
    [[gnu::always_inline]] void prefetch(std::int64_t code) const {
        __builtin_prefetch(slots.data() + home(code));
    }

    // The first row recorded for `code`; records `row` for it when none is, and returns it.
    std::uint32_t noterow(std::int64_t code, std::uint32_t row) {
        if (10 * (filled + 1) > 7 * slots.size()) grow();
        for (std::size_t at = home(code);; at = (at + 1) & (slots.size() - 1)) {
            slot& s = slots[at];
            if (s.row == 0) {
                s = slot{static_cast<std::uint32_t>(code),
                         static_cast<std::uint32_t>(static_cast<std::uint64_t>(code) >> 32), row};
                ++filled;
                return row;
            }
            if (s.code() == code) return s.row;
        }
    }

  private:
    // A code in two halves, so that a slot takes 12 bytes rather than 16.
    struct slot {
        std::uint32_t low, high;
        std::uint32_t row; // 0: the slot is free
        std::int64_t code() const {
            return static_cast<std::int64_t>(std::uint64_t{high} << 32 | low);
        }
    };

    // The slot a code's search starts at: the high bits of the code multiplied by an odd
    // constant, which mixes every bit of the code into them.
    std::size_t home(std::int64_t code) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(code) * 0x9e3779b97f4a7c15u) >>
                                        shift);
    }
    void grow();

    solvers::bigvector<slot> slots;
    int shift = 64;
    std::size_t filled = 0;
};

} // namespace trolm
