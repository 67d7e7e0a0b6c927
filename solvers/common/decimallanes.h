// Writing numbers in decimal eight at a time, with the 512-bit vector instructions of the
// processors that have them (solvers::lanes::available()).
#pragma once

#include "lanes.h"

#include <bit>
#include <cstdint>

namespace solvers::lanes {

// v / d and v % d in each lane, for v < 2^63 and d = 10^8 or 10^16 (`inverse` 1 / d): the
// quotient taken in floating point, one off at most, and put right by its remainder.
SOLVERS_LANES inline void splitoff(__m512i v, std::int64_t d, double inverse, __m512i& quotient,
                                   __m512i& remainder) {
    const __m512i divisor = _mm512_set1_epi64(d);
    __m512i q = _mm512_cvttpd_epu64(_mm512_mul_pd(_mm512_cvtepu64_pd(v), _mm512_set1_pd(inverse)));
    __m512i r = _mm512_sub_epi64(v, _mm512_mullo_epi64(q, divisor));
    const __mmask8 over = _mm512_cmplt_epi64_mask(r, _mm512_setzero_si512());
    q = _mm512_mask_sub_epi64(q, over, q, _mm512_set1_epi64(1));
    r = _mm512_mask_add_epi64(r, over, r, divisor);
    const __mmask8 under = _mm512_cmpge_epi64_mask(r, divisor);
    quotient = _mm512_mask_add_epi64(q, under, q, _mm512_set1_epi64(1));
    remainder = _mm512_mask_sub_epi64(r, under, r, divisor);
}

// fast::eightchars in each lane: the eight digits of x < 10^8, leading zeros included, the
// first in the lowest byte.
SOLVERS_LANES inline __m512i eightchars(__m512i x) {
    const __m512i high = _mm512_srli_epi64(_mm512_mullo_epi64(x, _mm512_set1_epi64(109951163)), 40);
    const __m512i halves = _mm512_or_si512(
        high, _mm512_slli_epi64(
                  _mm512_sub_epi64(x, _mm512_mullo_epi64(high, _mm512_set1_epi64(10000))), 32));
    const __m512i hundreds = _mm512_and_si512(
        _mm512_srli_epi64(_mm512_mullo_epi64(halves, _mm512_set1_epi64(10486)), 20),
        _mm512_set1_epi64(0x0000007F0000007F));
    const __m512i pairs = _mm512_or_si512(
        hundreds,
        _mm512_slli_epi64(
            _mm512_sub_epi64(halves, _mm512_mullo_epi64(hundreds, _mm512_set1_epi64(100))), 16));
    const __m512i tens =
        _mm512_and_si512(_mm512_srli_epi64(_mm512_mullo_epi64(pairs, _mm512_set1_epi64(103)), 10),
                         _mm512_set1_epi64(0x000F000F000F000F));
    return _mm512_add_epi64(
        _mm512_or_si512(
            tens, _mm512_slli_epi64(
                      _mm512_sub_epi64(pairs, _mm512_mullo_epi64(tens, _mm512_set1_epi64(10))), 8)),
        _mm512_set1_epi64(0x3030303030303030));
}

// Writes the first `count` (0 .. 8) values < 2^63 of the lanes at `to` in decimal, without
// leading zeros, each followed by one space, and returns where the writing ends. `to`
// must have room for 64 bytes past that end, which are left undefined.
SOLVERS_LANES inline char* writeeight(char* to, __m512i values, unsigned count) {
    // Both splits are taken from the values themselves, so that neither waits on the
    // other.
    __m512i upper, low, high, rest;
    splitoff(values, 100000000, 1e-8, upper, low);
    splitoff(values, 10000000000000000, 1e-16, high, rest);
    const __m512i middle =
        _mm512_sub_epi64(upper, _mm512_mullo_epi64(high, _mm512_set1_epi64(100000000)));
    const __m512i digits[3] = {eightchars(high), eightchars(middle), eightchars(low)};
    // Two numbers a vector, each in four words: its 24 digits and a space.
    const __m512i spaces = _mm512_set1_epi8(' ');
    const __m512i zeros = _mm512_set1_epi8('0');
    for (unsigned pair = 0; 2 * pair < count; ++pair) {
        const auto a = static_cast<long long>(2 * pair), b = a + 1;
        const __m512i highmiddle = _mm512_permutex2var_epi64(
            digits[0], _mm512_setr_epi64(a, a + 8, 0, 0, b, b + 8, 0, 0), digits[1]);
        const __m512i both = _mm512_mask_blend_epi64(
            0x88,
            _mm512_permutex2var_epi64(highmiddle, _mm512_setr_epi64(0, 1, a + 8, 0, 4, 5, b + 8, 0),
                                      digits[2]),
            spaces);
        const std::uint64_t nonzero = _mm512_cmpneq_epi8_mask(both, zeros);
        std::uint64_t keep = 0;
        for (unsigned half = 0; half < 2 && 2 * pair + half < count; ++half) {
            const std::uint64_t significant = nonzero >> (32 * half) & 0xFFFFFF;
            const int first = significant == 0 ? 23 : std::countr_zero(significant);
            keep |= (std::uint64_t{0x1FFFFFF} >> first << first) << (32 * half);
        }
        _mm512_storeu_si512(to, _mm512_maskz_compress_epi8(keep, both));
        to += std::popcount(keep);
    }
    return to;
}

} // namespace solvers::lanes
