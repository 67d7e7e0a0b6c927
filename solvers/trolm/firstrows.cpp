#include "firstrows.h"

#include <algorithm>
#include <sys/mman.h>

namespace trolm {

namespace {

// The array never spans more values than this, nor fewer than the least.
constexpr std::uint64_t broadest = std::uint64_t{1} << 30;
constexpr std::uint64_t least = std::uint64_t{1} << 16;

} // namespace

firstrows::firstrows(std::uint64_t inputbytes)
    : sized(inputbytes > 0),
      widest(sized ? std::clamp<std::uint64_t>(inputbytes / 4, 0, broadest) : broadest) {}

firstrows::~firstrows() {
    if (slots != nullptr) ::munmap(slots, window * sizeof *slots);
}

// Takes the first code, reserving the window around it, or a code that widens the range
// the codes span: while the range stays narrow enough it just grows, otherwise every code
// moves to the hash table, as they do from the first when the window cannot be had.
std::uint32_t firstrows::widen(std::int64_t code, std::uint32_t row) {
    if (slots == nullptr) {
        const std::uint64_t count = 2 * widest + 1;
        void* at = ::mmap(nullptr, count * sizeof *slots, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (at == MAP_FAILED) {
            hashed = true;
            return table.noterow(code, row);
        }
        ::madvise(at, count * sizeof *slots, MADV_HUGEPAGE);
        slots = static_cast<std::uint32_t*>(at);
        window = count;
        base = static_cast<std::uint64_t>(code) - widest;
        lo = hi = code;
        slots[widest] = row;
        noted = 1;
        return row;
    }
    const std::int64_t newlo = std::min(lo, code), newhi = std::max(hi, code);
    const std::uint64_t span =
        static_cast<std::uint64_t>(newhi) - static_cast<std::uint64_t>(newlo);
    if (span <= std::min(widest, sized ? widest : least + 4 * noted)) {
        lo = newlo;
        hi = newhi;
        return noterow(code, row);
    }
    tohash();
    return table.noterow(code, row);
}

// Moves the codes noted in the array to the hash table and gives the window back.
void firstrows::tohash() {
    table = codetable(2 * noted);
    for (std::uint64_t at = offset(lo), last = offset(hi); at <= last; ++at)
        if (slots[at] != 0) table.noterow(static_cast<std::int64_t>(base + at), slots[at]);
    ::munmap(slots, window * sizeof *slots);
    slots = nullptr;
    window = 0;
    hashed = true;
}

} // namespace trolm
