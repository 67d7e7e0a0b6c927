/*
 * Decodes plain decimal codes up to eight at a time through the shared lane scanner and packs them
 * in the caller's array.
 */
#include "codelanes.h"

#include "lanes.h"

namespace trolm {

namespace {

SOLVERS_LANES std::uint64_t scan(solvers::intreader& in, std::uint64_t most, std::int64_t* to) {
    std::int64_t* next = to;
    return solvers::lanes::scan(
        in, most, true,
        [&](const solvers::lanes::eight& numbers, const solvers::lanes::digitwords& d)
            SOLVERS_LANES {
                const __m512i magnitude = solvers::lanes::magnitudes(d);
                // Only lanes set in d.live are stored, and negative ones become 0 minus their
                // magnitude, so 5 turns into -5.
                _mm512_mask_storeu_epi64(next, d.live,
                                         _mm512_mask_sub_epi64(magnitude, numbers.negative,
                                                               _mm512_setzero_si512(), magnitude));
                next += numbers.count;
            });
}

} // namespace

std::uint64_t readlanes(solvers::intreader& in, std::uint64_t most, std::int64_t* to) {
    return scan(in, most, to);
}

} // namespace trolm
