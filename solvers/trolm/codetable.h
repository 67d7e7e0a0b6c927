// The first row in which each item code appears.
#pragma once

#include "prefetch.h"

#include <cstddef>
#include <cstdint>

namespace trolm {

// Open-addressing map from a 64-bit item code to the first row (1-based) that holds it,
// at most 70% full. Its slots live in pages of their own, zero until first touched, so a
// fresh table costs nothing until it fills, and growing it hands back the old pages as
// they are emptied instead of holding both tables whole.
class codetable {
  public:
    // `most`: no more codes than this will ever be noted, a bound on the table's size.
    explicit codetable(std::size_t most);
    ~codetable();
    codetable(const codetable&) = delete;
    codetable& operator=(const codetable&) = delete;

    // The hash of a code, for prefetch and noterow: its high bits choose the slot, and a
    // multiplication by an odd constant mixes every bit of the code into them.
    static std::uint64_t hash(std::int64_t code) {
        return static_cast<std::uint64_t>(code) * 0x9e3779b97f4a7c15u;
    }

    // Asks for the slot where a code of hash `h` starts its search, ahead of noterow: both
    // lines it may straddle.
    void prefetch(std::uint64_t h) const {
        const char* const at = reinterpret_cast<const char*>(slots + home(h));
        solvers::prefetch(at);
        solvers::prefetch(at + sizeof(slot) - 1);
    }

    // The first row recorded for `code` (of hash `h`); records `row` for it when none is,
    // and returns it.
    std::uint32_t noterow(std::int64_t code, std::uint64_t h, std::uint32_t row) {
        if (10 * (filled + 1) > 7 * capacity) grow();
        std::size_t at = home(h);
        for (;;) {
            slot& s = slots[at];
            if (s.row == 0) {
                s.code = code;
                s.row = row;
                ++filled;
                return row;
            }
            if (s.code == code) return s.row;
            if (++at == capacity) at = 0;
        }
    }

  private:
    struct __attribute__((packed)) slot {
        std::int64_t code;
        std::uint32_t row; // 0: the slot is free
    };

    std::size_t home(std::uint64_t h) const {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(h) * capacity) >> 64);
    }
    void grow();

    slot* slots = nullptr;
    std::size_t capacity = 0;
    std::size_t filled = 0;
    std::size_t most;
};

} // namespace trolm
