// How many numbers have each digit tally.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvek2 {

// Open-addressing map from a digit tally (never 0) to how many numbers have it, at most
// 70% full. Its slots live in pages of their own, zero until first touched, and growing
// it hands back the old pages as they are emptied.
class tallytable {
  public:
    struct __attribute__((packed)) slot {
        std::uint64_t tally; // 0: the slot is free
        std::uint32_t count;
    };

    // `most`: no more distinct tallies than this will ever be counted.
    explicit tallytable(std::size_t most);
    ~tallytable();
    tallytable(const tallytable&) = delete;
    tallytable& operator=(const tallytable&) = delete;

    // Mixes every bit of a tally into the high bits, which choose the slot.
    static std::uint64_t hash(std::uint64_t tally) {
        tally = (tally ^ (tally >> 30)) * 0xbf58476d1ce4e5b9u;
        return (tally ^ (tally >> 27)) * 0x94d049bb133111ebu;
    }

    // Asks for the slot where a tally of hash `h` starts its search, ahead of count.
    void prefetch(std::uint64_t h) const { __builtin_prefetch(slots + home(h)); }

    // Counts one more number of tally `tally`, of hash `h`.
    void count(std::uint64_t tally, std::uint64_t h);

    // The slots, free ones included.
    const slot* begin() const { return slots; }
    const slot* end() const { return slots + capacity; }

  private:
    std::size_t home(std::uint64_t h) const {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(h) * capacity) >> 64);
    }
    slot& find(std::uint64_t tally, std::uint64_t h);
    void grow();

    slot* slots = nullptr;
    std::size_t capacity = 0;
    std::size_t filled = 0;
    std::size_t most;
};

} // namespace tarvek2
