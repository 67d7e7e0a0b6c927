// Reading plain decimal numbers eight at a time, with the 512-bit vector instructions of
// the processors that have them.
//
// The text is scanned 64 characters at a time for its tokens, and the plain numbers among
// them (and, where asked for, their negatives) are gathered eight at a time, to be turned
// into values in the eight 64-bit lanes of a vector exactly as readint does it for one
// number in a word. Any other token, and the last bytes of the input, are left to
// readint.
//
// Only functions built for these instructions (SOLVERS_LANES) may use what is here, and
// only where available() says the processor has them, so that a program runs anywhere
// and picks them where they are.
#pragma once

#include "charword.h"
#include "intreader.h"

#include <algorithm>
#include <bit>
#include <cstdint>

// The vector headers leave some registers undefined on purpose, which GCC takes for values
// used before they are set in functions built for instructions beyond the default.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#define SOLVERS_LANES                                                                              \
    __attribute__((target("avx512f,avx512bw,avx512dq,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))

namespace solvers::lanes {

// True when the processor has the instructions.
bool available();

// Up to eight plain numbers found and not yet turned into values: where their digits
// start in the text at hand, how many there are and whether a minus stands before them,
// in the lanes from the first. Lanes from `count` on are left over.
struct eight {
    __m512i at;
    __m512i length;
    unsigned count;
    __mmask8 negative;
};

// The digits of a group, gathered: the lanes in use, and for each of the three words of
// eight characters from a number's first digit, the digit values and how many of them are
// the number's (8, 8 and 3 at most).
struct digitwords {
    __mmask8 live;
    __m512i words[3];
    __m512i counts[3];
};

SOLVERS_LANES inline digitwords gather(const char* text, const eight& numbers) {
    digitwords d;
    d.live = static_cast<__mmask8>((1u << numbers.count) - 1);
    const __m512i eight = _mm512_set1_epi64(8), zero = _mm512_setzero_si512();
    d.counts[0] = _mm512_min_epu64(numbers.length, eight);
    d.counts[1] =
        _mm512_min_epu64(_mm512_max_epi64(_mm512_sub_epi64(numbers.length, eight), zero), eight);
    d.counts[2] = _mm512_max_epi64(_mm512_sub_epi64(numbers.length, _mm512_set1_epi64(16)), zero);
    // Words that hold no digit of any of the numbers are not gathered: they count for
    // nothing.
    for (int w = 0; w < 3; ++w)
        d.words[w] = _mm512_mask_cmpneq_epu64_mask(d.live, d.counts[w], zero) == 0
                         ? zero
                         : _mm512_xor_si512(
                               _mm512_mask_i64gather_epi64(
                                   zero, d.live,
                                   _mm512_add_epi64(numbers.at, _mm512_set1_epi64(8 * w)), text, 1),
                               _mm512_set1_epi8('0'));
    return d;
}

// fast::eightdigits in each lane: the number written by the first `count` (0 .. 8) digit
// values of the word, 0 when there are none.
SOLVERS_LANES inline __m512i eightdigits(__m512i values, __m512i count) {
    values = _mm512_sllv_epi64(values,
                               _mm512_slli_epi64(_mm512_sub_epi64(_mm512_set1_epi64(8), count), 3));
    values = _mm512_add_epi64(
        _mm512_add_epi64(_mm512_slli_epi64(values, 3), _mm512_slli_epi64(values, 1)),
        _mm512_srli_epi64(values, 8));
    const __m512i pairs = _mm512_set1_epi64(0x000000FF000000FF);
    const __m512i high = _mm512_mullo_epi64(_mm512_and_si512(values, pairs),
                                            _mm512_set1_epi64(100 + (1000000LL << 32)));
    const __m512i low = _mm512_mullo_epi64(_mm512_and_si512(_mm512_srli_epi64(values, 16), pairs),
                                           _mm512_set1_epi64(1 + (10000LL << 32)));
    return _mm512_srli_epi64(_mm512_add_epi64(high, low), 32);
}

// 10^count in each lane, count 0 .. 8.
SOLVERS_LANES inline __m512i powersof10(__m512i count) {
    const __m512i low = _mm512_setr_epi64(1, 10, 100, 1000, 10000, 100000, 1000000, 10000000);
    return _mm512_permutex2var_epi64(low, count, _mm512_set1_epi64(100000000));
}

// The numbers' magnitudes: the values of their digits.
SOLVERS_LANES inline __m512i magnitudes(const digitwords& d) {
    __m512i value = eightdigits(d.words[0], d.counts[0]);
    for (int w = 1; w < 3; ++w)
        value = _mm512_add_epi64(_mm512_mullo_epi64(value, powersof10(d.counts[w])),
                                 eightdigits(d.words[w], d.counts[w]));
    return value;
}

// True when the 19 digits at `at` stand for more than those of `most`: compared as three
// big-endian words, the last of which overlaps the second.
inline bool beyond(const char* at, const char* most) {
    auto word = [](const char* from) { return __builtin_bswap64(loadchars(from)); };
    const std::uint64_t first = word(at), limit = word(most);
    if (first != limit) return first > limit;
    const std::uint64_t second = word(at + 8), secondlimit = word(most + 8);
    if (second != secondlimit) return second > secondlimit;
    return word(at + 11) > word(most + 11);
}

// Bytes that must be at hand for a block: its 64 characters, and the 24 read from the
// first digit of a number that ends in it.
inline constexpr std::size_t blockbytes = 96;

// The byte positions 0 .. 63, for the compressions that list where tokens start and end.
struct bytepositions {
    alignas(64) std::uint8_t of[64] = {};
    constexpr bytepositions() {
        for (int i = 0; i < 64; ++i) of[i] = static_cast<std::uint8_t>(i);
    }
};
inline constexpr bytepositions positions;

// Finds up to `most` numbers that readint(in, 0, 2^63 - 1, ...) would read, the plain
// ones: 1 to 19 digits without a leading 0 unless it is the only one, at most 2^63 - 1;
// with `negatives`, also those that readint(in, -2^63, 2^63 - 1, ...) would, the plain
// ones after a minus, down to -2^63. Each group of eight found is passed to
// keep(text, group), text being where the group's positions count from, and so are the
// last ones found, before the window moves and at the end. It stops before a token that
// is not plain, near the end of the input, and before a token longer than a block; it
// returns how many it found. The character before in.pos must be white space, or in.pos a
// token's start; it is so wherever the reading of a token ends.
template <class Keep>
SOLVERS_LANES std::uint64_t scan(intreader& in, std::uint64_t most, bool negatives, Keep&& keep) {
    eight group{_mm512_setzero_si512(), _mm512_setzero_si512(), 0, 0};
    auto pass = [&](const char* text) SOLVERS_LANES {
        if (group.count == 0) return;
        keep(text, group);
        group.count = 0;
        group.negative = 0;
    };
    const __m512i zeros = _mm512_set1_epi8('0'), ones = _mm512_set1_epi8(1);
    const __m512i iota = _mm512_load_si512(positions.of);
    std::uint64_t taken = 0;
    bool stopped = false;
    while (!stopped && taken < most) {
        if (in.more != nullptr && in.text.size() - in.pos < blockbytes) {
            pass(in.text.data());
            fillfrom(in, 1 << 12);
        }
        if (in.text.size() - in.pos < blockbytes) break;
        const char* const text = in.text.data();
        const char* const at = text + in.pos;
        const __m512i chars = _mm512_loadu_si512(at);
        const std::uint64_t digits =
            _mm512_cmplt_epu8_mask(_mm512_sub_epi8(chars, zeros), _mm512_set1_epi8(10));
        const std::uint64_t white =
            _mm512_cmpeq_epi8_mask(chars, _mm512_set1_epi8(' ')) |
            _mm512_cmplt_epu8_mask(_mm512_sub_epi8(chars, _mm512_set1_epi8('\t')),
                                   _mm512_set1_epi8(5));
        const std::uint64_t linefeeds = _mm512_cmpeq_epi8_mask(chars, _mm512_set1_epi8('\n'));
        const std::uint64_t tokens = ~white;
        const std::uint64_t starts = tokens & ~(tokens << 1);
        // Only a token followed by white space in the block ends in it.
        const std::uint64_t ends = tokens & ~(tokens >> 1) & ~(std::uint64_t{1} << 63);
        // A minus that starts a token and stands before a digit.
        const std::uint64_t minus =
            negatives ? _mm512_cmpeq_epi8_mask(chars, _mm512_set1_epi8('-')) & starts & digits >> 1
                      : 0;
        const std::uint64_t odd = tokens & ~digits & ~minus;
        const auto complete = static_cast<unsigned>(std::popcount(ends));

        // Token by token from the first, in bytes: where its digits start, how many there
        // are, and the first of them; and, by bits, the tokens with a minus.
        const std::uint64_t signs = _pext_u64(minus, starts);
        const __m512i start = _mm512_maskz_compress_epi8(starts, iota);
        const __m512i first = _mm512_mask_add_epi8(start, signs, start, ones);
        const __m512i last = _mm512_maskz_compress_epi8(ends, iota);
        const __m512i length = _mm512_sub_epi8(_mm512_add_epi8(last, ones), first);
        const __m512i lead = _mm512_permutexvar_epi8(first, chars);
        // The tokens that are not plain: with anything but digits (the first such character
        // and all after it), longer than 19 digits, with a 0 before more digits, or beyond
        // 2^63 - 1.
        std::uint64_t bad =
            _mm512_cmpge_epu8_mask(last,
                                   _mm512_set1_epi8(static_cast<char>(std::countr_zero(odd)))) |
            _mm512_cmpgt_epu8_mask(length, _mm512_set1_epi8(19)) |
            (_mm512_cmpeq_epi8_mask(lead, zeros) & _mm512_cmpgt_epu8_mask(length, ones));
        const std::uint64_t inblock = (std::uint64_t{1} << complete) - 1;
        // Nineteen digits pass 2^63 - 1 (or 2^63 after a minus) only when the first is a 9.
        for (std::uint64_t longest = _mm512_cmpeq_epi8_mask(length, _mm512_set1_epi8(19)) &
                                     _mm512_cmpeq_epi8_mask(lead, _mm512_set1_epi8('9')) & inblock &
                                     ~bad;
             longest != 0; longest &= longest - 1) {
            const auto token = static_cast<unsigned>(std::countr_zero(longest));
            const bool negative = (signs >> token & 1) != 0;
            const auto from = static_cast<unsigned>(
                std::countr_zero(_pdep_u64(std::uint64_t{1} << token, starts)) + negative);
            if (beyond(at + from, negative ? "9223372036854775808" : "9223372036854775807"))
                bad |= std::uint64_t{1} << token;
        }
        const auto good = static_cast<unsigned>(
            std::countr_zero((bad & inblock) | (std::uint64_t{1} << complete)));
        const auto take = static_cast<unsigned>(std::min<std::uint64_t>(good, most - taken));

        alignas(64) std::uint8_t firsts[64];
        alignas(64) std::uint8_t lengths[64];
        _mm512_store_si512(firsts, first);
        _mm512_store_si512(lengths, length);
        const __m512i base = _mm512_set1_epi64(static_cast<std::int64_t>(in.pos));
        for (unsigned t = 0; t < take;) {
            const unsigned k = std::min(8 - group.count, take - t);
            const auto lanes = static_cast<__mmask8>(((1u << k) - 1) << group.count);
            const __m128i firstbytes =
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(firsts + t));
            const __m128i lengthbytes =
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lengths + t));
            group.at = _mm512_mask_expand_epi64(
                group.at, lanes, _mm512_add_epi64(_mm512_cvtepu8_epi64(firstbytes), base));
            group.length =
                _mm512_mask_expand_epi64(group.length, lanes, _mm512_cvtepu8_epi64(lengthbytes));
            group.negative |= static_cast<__mmask8>((signs >> t & ((1u << k) - 1)) << group.count);
            group.count += k;
            t += k;
            if (group.count == 8) pass(text);
        }
        taken += take;

        unsigned stop; // where reading stops, from `at`
        if (take == complete) {
            // The next token, if any, is cut by the block's end.
            const std::uint64_t next = static_cast<int>(complete) < std::popcount(starts)
                                           ? _pdep_u64(std::uint64_t{1} << complete, starts)
                                           : 0;
            stop = next == 0 ? 64 : static_cast<unsigned>(std::countr_zero(next));
        } else if (take == good && taken < most) {
            stop = static_cast<unsigned>(
                std::countr_zero(_pdep_u64(std::uint64_t{1} << take, starts)));
            stopped = true;
        } else {
            stop = static_cast<unsigned>(
                       std::countr_zero(_pdep_u64(std::uint64_t{1} << (take - 1), ends))) +
                   1;
        }
        const std::uint64_t passed =
            linefeeds & (stop == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << stop) - 1);
        if (passed != 0) {
            in.line += std::popcount(passed);
            in.linestart =
                in.offset + static_cast<std::int64_t>(in.pos) + 64 - std::countl_zero(passed);
        }
        in.pos += stop;
        if (stop == 0) break;
    }
    pass(in.text.data());
    return taken;
}

} // namespace solvers::lanes
