#include "tallytable.h"

#include <algorithm>
#include <new>
#include <sys/mman.h>

namespace tarvek2 {

namespace {

// Old slots are handed back in pieces of this many bytes while a table grows.
constexpr std::size_t releasebytes = 1 << 20;

// Tallies moved to a grown table in batches of this many, their new slots fetched first.
constexpr std::size_t batch = 16;

void* mappages(std::size_t bytes) {
    void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    return at;
}

} // namespace

tallytable::tallytable(std::size_t most) : most(most) {}

tallytable::~tallytable() {
    if (slots != nullptr) ::munmap(slots, capacity * sizeof(slot));
}

tallytable::slot& tallytable::find(std::uint64_t tally, std::uint64_t h) {
    std::size_t at = home(h);
    while (slots[at].tally != 0 && slots[at].tally != tally)
        if (++at == capacity) at = 0;
    return slots[at];
}

void tallytable::count(std::uint64_t tally, std::uint64_t h) {
    if (10 * (filled + 1) > 7 * capacity) grow();
    slot& s = find(tally, h);
    if (s.tally == 0) {
        s.tally = tally;
        ++filled;
    }
    ++s.count;
}

// Doubles the table, or makes it just large enough for `most` tallies if that is less.
void tallytable::grow() {
    const std::size_t enough = std::max(most, filled + 1) * 10 / 7 + 2;
    const std::size_t bigger = std::max<std::size_t>(64, std::min(2 * capacity, enough));
    slot* const old = slots;
    const std::size_t oldcapacity = capacity;
    slots = static_cast<slot*>(mappages(bigger * sizeof(slot)));
    capacity = bigger;

    char* const oldbytes = reinterpret_cast<char*>(old);
    std::size_t released = 0;
    std::uint64_t hashes[batch];
    for (std::size_t first = 0; first < oldcapacity; first += batch) {
        const std::size_t last = std::min(oldcapacity, first + batch);
        for (std::size_t i = first; i < last; ++i) {
            hashes[i - first] = hash(old[i].tally);
            if (old[i].tally != 0) prefetch(hashes[i - first]);
        }
        for (std::size_t i = first; i < last; ++i) {
            if (old[i].tally == 0) continue;
            slot& s = find(old[i].tally, hashes[i - first]);
            s.tally = old[i].tally;
            s.count = old[i].count;
        }
        while (released + releasebytes <= last * sizeof(slot)) {
            ::munmap(oldbytes + released, releasebytes);
            released += releasebytes;
        }
    }
    if (old != nullptr) ::munmap(oldbytes + released, oldcapacity * sizeof(slot) - released);
}

} // namespace tarvek2
