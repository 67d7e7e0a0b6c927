#include "memberlanes.h"

#include "decimallanes.h"

#include <bit>

namespace tarvek2 {

namespace {

// The values at eight positions, in the lanes of a vector built in registers: a vector
// loaded from values just stored one at a time would wait for the stores to drain.
SOLVERS_LANES __m512i valuesat(const std::uint32_t* p, const std::int64_t* s) {
    const __m128i a = _mm_set_epi64x(s[p[1]], s[p[0]]), b = _mm_set_epi64x(s[p[3]], s[p[2]]);
    const __m128i c = _mm_set_epi64x(s[p[5]], s[p[4]]), d = _mm_set_epi64x(s[p[7]], s[p[6]]);
    return _mm512_inserti64x4(_mm512_castsi256_si512(_mm256_set_m128i(b, a)),
                              _mm256_set_m128i(d, c), 1);
}

// Eight positions at a time, those with the tag packed into the first lanes.
SOLVERS_LANES char* write(char* to, std::span<const std::uint32_t> run, const numbers& got,
                          std::uint16_t tag) {
    const std::span<const std::int64_t> s = got.s;
    std::size_t at = 0;
    for (; at + 8 <= run.size(); at += 8) {
        const std::uint32_t* const p = run.data() + at;
        unsigned tagged = 0;
        for (unsigned lane = 0; lane < 8; ++lane)
            tagged |= unsigned{got.tags[p[lane]] == tag} << lane;
        to = solvers::lanes::writeeight(
            to, _mm512_maskz_compress_epi64(static_cast<__mmask8>(tagged), valuesat(p, s.data())),
            static_cast<unsigned>(std::popcount(tagged)));
    }
    alignas(64) std::int64_t values[8];
    unsigned filled = 0;
    for (; at < run.size(); ++at) {
        values[filled] = s[run[at]];
        filled += got.tags[run[at]] == tag;
    }
    return solvers::lanes::writeeight(to, _mm512_load_si512(values), filled);
}

} // namespace

char* writetagged(char* to, std::span<const std::uint32_t> run, const numbers& got,
                  std::uint16_t tag) {
    return write(to, run, got, tag);
}

} // namespace tarvek2
