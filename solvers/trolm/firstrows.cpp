#include "firstrows.h"

#include <algorithm>
#include <sys/mman.h>

namespace trolm {

namespace {

// Codes spread over at most this many values per code that can come stay in the array:
// four bytes a value, so the array costs at most eight bytes a code.
constexpr std::uint64_t spread = 2;

// The array takes codes this close together whatever their number, and no wider spread
// than this however many codes may come: its window of addresses is twice as wide.
constexpr std::uint64_t narrowest = 1 << 12;
constexpr std::uint64_t broadest = std::uint64_t{1} << 38;

} // namespace

firstrows::firstrows(std::size_t most)
    : widest(std::clamp<std::uint64_t>(spread * std::min<std::uint64_t>(most, broadest), narrowest,
                                       broadest)),
      table(most) {}

firstrows::~firstrows() {
    if (slots != nullptr) ::munmap(slots, window * sizeof(std::uint32_t));
}

// Takes the first code, reserving the window around it, or a code that spreads the codes
// too wide for the array (any code outside the window does): every code moves to the hash
// table, as they do from the first when the window cannot be had.
std::uint32_t firstrows::widen(std::int64_t code, std::uint32_t row) {
    if (slots == nullptr) {
        const std::uint64_t slotcount = 2 * widest + 1;
        void* at = ::mmap(nullptr, slotcount * sizeof(std::uint32_t), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (at != MAP_FAILED) {
            ::madvise(at, slotcount * sizeof(std::uint32_t), MADV_HUGEPAGE);
            slots = static_cast<std::uint32_t*>(at);
            window = slotcount;
            base = static_cast<std::uint64_t>(code) - widest;
            lo = hi = code;
            slots[widest] = row;
            return row;
        }
    } else {
        tohash();
    }
    hashed = true;
    return table.noterow(code, codetable::hash(code), row);
}

// Moves the codes noted in the array to the hash table and gives the window back.
void firstrows::tohash() {
    for (std::uint64_t at = offset(lo), last = offset(hi); at <= last; ++at)
        if (slots[at] != 0) {
            const auto c = static_cast<std::int64_t>(base + at);
            table.noterow(c, codetable::hash(c), slots[at]);
        }
    ::munmap(slots, window * sizeof(std::uint32_t));
    slots = nullptr;
    window = 0;
}

} // namespace trolm
