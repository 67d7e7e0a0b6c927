#include "codetable.h"

#include "bigpages.h"

#include <algorithm>
#include <sys/mman.h>

namespace trolm {

namespace {

// Old slots are handed back in pieces of this many bytes while a table grows.
constexpr std::size_t releasebytes = 1 << 20;

// Codes moved to a grown table in batches of this many, their new slots fetched first.
constexpr std::size_t batch = 16;

} // namespace

codetable::codetable(std::size_t most) : most(most) {}

codetable::~codetable() {
    if (slots != nullptr) ::munmap(slots, capacity * sizeof(slot));
}

// Makes the table eight times as large, or just large enough for `most` codes if that is less.
void codetable::grow() {
    const std::size_t enough = std::max(most, filled + 1) * 10 / 7 + 2;
    const std::size_t bigger = std::max<std::size_t>(64, std::min(8 * capacity, enough));
    slot* const old = slots;
    const std::size_t oldcapacity = capacity;
    // Slots are reached at random, and small pages would cost a miss of the address cache
    // on nearly every one.
    slots = static_cast<slot*>(solvers::mappages(bigger * sizeof(slot)));
    capacity = bigger;
    filled = 0;

    char* const oldbytes = reinterpret_cast<char*>(old);
    std::size_t released = 0;
    std::uint64_t hashes[batch];
    for (std::size_t first = 0; first < oldcapacity; first += batch) {
        const std::size_t last = std::min(oldcapacity, first + batch);
        for (std::size_t i = first; i < last; ++i) {
            hashes[i - first] = hash(old[i].code);
            prefetch(hashes[i - first]);
        }
        for (std::size_t i = first; i < last; ++i)
            if (old[i].row != 0) noterow(old[i].code, hashes[i - first], old[i].row);
        while (released + releasebytes <= last * sizeof(slot)) {
            ::munmap(oldbytes + released, releasebytes);
            released += releasebytes;
        }
    }
    if (old != nullptr) ::munmap(oldbytes + released, oldcapacity * sizeof(slot) - released);
}

} // namespace trolm
