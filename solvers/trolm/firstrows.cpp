#include "firstrows.h"

#include <algorithm>
#include <limits>

namespace trolm {

namespace {

// Codes spread over at most this many values per code that can come stay in the array:
// four bytes a value, so the array costs at most eight bytes a code.
constexpr std::size_t spread = 2;

// The array starts this wide, so that its first codes do not widen it one at a time.
constexpr std::size_t first = 1 << 12;

} // namespace

firstrows::firstrows(std::size_t most) : widest(std::max(first, spread * most)), table(most) {}

// Widens the array to take `code` beside the codes it holds, leaving room on both sides,
// or moves every code to the hash table when the range grows too wide.
std::uint32_t firstrows::widen(std::int64_t code, std::uint32_t row) {
    const bool empty = slots.empty();
    const std::int64_t least = empty ? code : std::min(lo, code);
    const std::int64_t greatest = empty ? code : std::max(hi, code);
    const auto needed = static_cast<unsigned __int128>(static_cast<__int128>(greatest) - least) + 1;
    if (needed > widest) {
        for (std::size_t at = 0; at < slots.size(); ++at)
            if (slots[at] != 0) {
                const auto c = static_cast<std::int64_t>(static_cast<std::uint64_t>(base) + at);
                table.noterow(c, codetable::hash(c), slots[at]);
            }
        solvers::bigvector<std::uint32_t>().swap(slots);
        hashed = true;
        return table.noterow(code, codetable::hash(code), row);
    }
    const std::size_t width = static_cast<std::size_t>(
        std::min<unsigned __int128>(widest, std::max<unsigned __int128>(2 * needed, first)));
    // Centre the range seen in the new width, inside the 64-bit codes.
    const __int128 room = static_cast<__int128>(width - static_cast<std::size_t>(needed)) / 2;
    const __int128 smallest = std::numeric_limits<std::int64_t>::min();
    const __int128 largest = std::numeric_limits<std::int64_t>::max();
    const __int128 start = std::clamp<__int128>(least - room, smallest, largest - (width - 1));
    solvers::bigvector<std::uint32_t> wider(width);
    if (!empty) {
        const auto from = static_cast<std::ptrdiff_t>(static_cast<__int128>(lo) - base);
        const auto to = static_cast<std::ptrdiff_t>(static_cast<__int128>(lo) - start);
        std::copy(slots.begin() + from, slots.begin() + from + (hi - lo) + 1, wider.begin() + to);
    }
    slots.swap(wider);
    base = static_cast<std::int64_t>(start);
    lo = least;
    hi = greatest;
    return noterow(code, row);
}

} // namespace trolm
