/*
 * Sizes the table to a power of two, which noterow's wrapping mask needs.
 */
#include "codetable.h"

#include <bit>

namespace trolm {

codetable::codetable(std::size_t expected) {
    const std::size_t wanted = std::bit_ceil(expected * 10 / 7 + 64);
    slots.assign(wanted, slot{0, 0, 0});
    shift = 64 - std::countr_zero(wanted);
}

void codetable::grow() {
    solvers::bigvector<slot> old(2 * slots.size(), slot{0, 0, 0});
    old.swap(slots);
    // Doubled slots need one more hash bit, set before rehashing.
    --shift;
    filled = 0;
    for (const slot& s : old)
        if (s.row != 0) noterow(s.code(), s.row);
}

} // namespace trolm
