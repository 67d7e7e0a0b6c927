// What tarvek2 keeps of each number it reads.
#pragma once

#include "bigpages.h"
#include "intreader.h"
#include "keybuckets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

namespace tarvek2 {

// One value per number, appended in input order. Room is handed out unwritten, for the
// caller to write whole groups of values at once; large storage is in pages of its own.
template <class T> class column {
  public:
    column() = default;
    ~column() { release(); }
    column(column&& other) noexcept
        : values(std::exchange(other.values, nullptr)), count(std::exchange(other.count, 0)),
          capacity(std::exchange(other.capacity, 0)) {}
    column& operator=(column&&) = delete;
    column(const column&) = delete;
    column& operator=(const column&) = delete;

    void reserve(std::size_t most) {
        if (most > capacity) moveto(most);
    }

    // Room for `more` values after the last, to be written by the caller.
    T* extend(std::size_t more) {
        if (count + more > capacity)
            moveto(std::max({count + more, 2 * capacity, std::size_t{1024}}));
        T* const at = values + count;
        count += more;
        return at;
    }

    void push_back(T value) { *extend(1) = value; }

    std::size_t size() const { return count; }
    const T& operator[](std::size_t i) const { return values[i]; }
    operator std::span<const T>() const { return {values, count}; }

  private:
    void moveto(std::size_t room) {
        T* const moved = solvers::bigpages<T>().allocate(room);
        if (count > 0) std::memcpy(moved, values, count * sizeof(T));
        release();
        values = moved;
        capacity = room;
    }
    void release() {
        if (values != nullptr) solvers::bigpages<T>().deallocate(values, capacity);
    }

    T* values = nullptr;
    std::size_t count = 0;
    std::size_t capacity = 0;
};

// The numbers as read, their signature codes and the top bits of their tally keys, in
// input order; the whole keys are gathered by bucket instead.
struct numbers {
    column<std::int64_t> s;
    column<std::uint8_t> nrs;
    column<std::uint16_t> tags;
};

// About how many numbers follow a count of n: at most as many as the rest of the input
// can hold, and without a bound from its size, no more than storage is first made for.
std::size_t expected(const solvers::intreader& in, std::int64_t n);

// Reads the n numbers 0 .. 2^63 - 1 of the input, and gathers the keys of their tallies in
// `keys`; with `lanes` (only where solvers::lanes::available()), runs of plain numbers are
// read eight at a time. Throws solvers::badinput for a token that is not such a number.
numbers readnumbers(solvers::intreader& in, std::int64_t n, keybuckets& keys, bool lanes);

} // namespace tarvek2
