#include "tallylanes.h"

#include "lanes.h"
#include "tally.h"

#include <limits>
#include <new>

// Each eight plain numbers that the common scan finds are turned into values, tallies,
// signature codes and keys in the lanes of a vector, exactly as tallydigits and the
// other functions of the tally do it for one number in a word.

namespace tarvek2 {

namespace {

using solvers::lanes::eight;

// The tally's fields in pairs, digits 2p and 2p + 1 in pair p: what each digit value adds
// to the pair's ten bits, 1 for the first digit and 32 for the second; repeated in every
// 16-byte lane, for the shuffles that look the digits up.
struct tallypairs {
    alignas(64) std::uint8_t of[5][64] = {};
    constexpr tallypairs() {
        for (int d = 0; d < 10; ++d)
            for (int lane = 0; lane < 4; ++lane)
                of[d / 2][16 * lane + d] = static_cast<std::uint8_t>(d % 2 == 0 ? 1 : 32);
    }
};
constexpr tallypairs pairs;

// The tallies of the numbers, a pair of fields at a time: what the digits of the three
// words add to a pair, at most 3 x 32 in each byte, added byte by byte and then summed over
// each number's bytes.
SOLVERS_LANES __m512i tallies(const solvers::lanes::digitwords& d, __m512i length) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i byteindex = _mm512_set1_epi64(0x0706050403020100);
    const __m512i firstbyte =
        _mm512_set_epi8(8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8, 0,
                        0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8,
                        8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    __mmask64 digitbytes[3];
    for (int w = 0; w < 3; ++w)
        digitbytes[w] =
            _mm512_cmplt_epu8_mask(byteindex, _mm512_shuffle_epi8(d.counts[w], firstbyte));
    __m512i used = _mm512_slli_epi64(length, countshift);
    // Words that hold no digit of any of the numbers add nothing: none after them does.
    const int words = digitbytes[2] != 0 ? 3 : digitbytes[1] != 0 ? 2 : 1;
    for (int pair = 0; pair < 5; ++pair) {
        const __m512i table = _mm512_load_si512(pairs.of[pair]);
        __m512i bytes = zero;
        for (int w = 0; w < words; ++w)
            bytes =
                _mm512_add_epi8(bytes, _mm512_maskz_shuffle_epi8(digitbytes[w], table, d.words[w]));
        used = _mm512_add_epi64(used, _mm512_slli_epi64(_mm512_sad_epu8(bytes, zero), 10 * pair));
    }
    return used;
}

// signaturecode of each tally, whose digits are `length`.
SOLVERS_LANES __m512i signaturecodes(__m512i used, __m512i length) {
    const __m512i fields =
        _mm512_and_si512(used, _mm512_set1_epi64((std::int64_t{1} << countshift) - 1));
    __m512i any = fields;
    for (int shift = 1; shift < 5; ++shift)
        any = _mm512_or_si512(any, _mm512_srli_epi64(fields, shift));
    const __m512i lows = _mm512_set1_epi64(static_cast<std::int64_t>(fieldlows));
    const __m512i distinct = _mm512_and_si512(
        _mm512_srli_epi64(_mm512_mullo_epi64(_mm512_and_si512(any, lows), lows), 45),
        _mm512_set1_epi64(31));
    return _mm512_add_epi64(
        _mm512_mullo_epi64(_mm512_sub_epi64(length, _mm512_set1_epi64(1)), _mm512_set1_epi64(10)),
        _mm512_sub_epi64(distinct, _mm512_set1_epi64(1)));
}

// Turns the numbers of a group, their digits gathered, into values, tallies, codes and
// keys, and keeps them.
SOLVERS_LANES void keep(const eight& numbers, const solvers::lanes::digitwords& d,
                        tarvek2::numbers& got, keybuckets& keys) {
    const __m512i value = solvers::lanes::magnitudes(d);
    const __m512i used = tallies(d, numbers.length);
    const __m512i code = signaturecodes(used, numbers.length);
    const __m512i key =
        _mm512_mullo_epi64(used, _mm512_set1_epi64(static_cast<std::int64_t>(keyfactor)));
    // Positions are kept in 32 bits: more numbers than that would need far more memory
    // than there is.
    if (got.s.size() + numbers.count > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    _mm512_mask_storeu_epi64(got.s.extend(numbers.count), d.live, value);
    _mm512_mask_cvtepi64_storeu_epi8(got.nrs.extend(numbers.count), d.live, code);
    _mm512_mask_cvtepi64_storeu_epi16(got.tags.extend(numbers.count), d.live,
                                      _mm512_srli_epi64(key, 48));
    alignas(64) std::uint64_t made[8];
    _mm512_store_si512(made, key);
    for (unsigned i = 0; i < numbers.count; ++i) keys.add(made[i]);
}

SOLVERS_LANES std::uint64_t scan(solvers::intreader& in, std::uint64_t most, numbers& got,
                                 keybuckets& keys) {
    return solvers::lanes::scan(in, most, false,
                                [&](const eight& numbers, const solvers::lanes::digitwords& d)
                                    SOLVERS_LANES { keep(numbers, d, got, keys); });
}

} // namespace

std::uint64_t readlanes(solvers::intreader& in, std::uint64_t most, numbers& got,
                        keybuckets& keys) {
    return scan(in, most, got, keys);
}

} // namespace tarvek2
