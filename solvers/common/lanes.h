// Reading plain decimal numbers eight at a time, with the 512-bit vector instructions of
// the processors that have them.
//
// The text is taken a chunk at a time. Its tokens are listed 64 characters at a time, each
// block on its own, and then the plain numbers among them (and, where asked for, their
// negatives) are gathered eight at a time, to be turned into values in the eight 64-bit
// lanes of a vector exactly as readint does it for one number in a word. Any other token,
// and the last bytes of the input, are left to readint.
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
#include <cstring>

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

// Bytes scanned at a time: their tokens are listed first, then read eight at a time.
inline constexpr std::size_t chunkbytes = 4096;

// The byte positions 0 .. 63, for the compressions that list where tokens start and end.
struct bytepositions {
    alignas(64) std::uint8_t of[64] = {};
    constexpr bytepositions() {
        for (int i = 0; i < 64; ++i) of[i] = static_cast<std::uint8_t>(i);
    }
};
inline constexpr bytepositions positions;

// The tokens of a chunk, in order: where each starts and where the white space after it
// stands, from the chunk's start, and 0xFF for those that start with a minus. A block
// holds at most 32 starts, and each block's are stored 32 at a time.
struct tokenlist {
    static constexpr std::size_t room = chunkbytes / 2 + 32;
    alignas(64) std::uint32_t starts[room];
    alignas(64) std::uint32_t ends[room];
    alignas(64) std::uint8_t signs[room];
    std::size_t started = 0; // tokens started
    std::size_t ended = 0;   // of those, the ones whose white space after is in the chunk
    bool odd = false;        // the list stops before a character no plain number has
};

// Stores the positions of `marks` in the block at `block`, 32 at a time, at `to`.
SOLVERS_LANES inline void storepositions(std::uint32_t* to, std::uint64_t marks,
                                         std::uint32_t block) {
    const __m512i at = _mm512_maskz_compress_epi8(marks, _mm512_load_si512(positions.of));
    const __m512i base = _mm512_set1_epi32(static_cast<int>(block));
    _mm512_storeu_si512(to,
                        _mm512_add_epi32(_mm512_cvtepu8_epi32(_mm512_castsi512_si128(at)), base));
    _mm512_storeu_si512(
        to + 16, _mm512_add_epi32(_mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(at, 1)), base));
}

// Lists the tokens of the `blocks` blocks of 64 characters at `from`, whose first
// character is white space or a token's start. The blocks are taken one after another
// whatever their tokens, so that no block waits on the one before. The list stops at the
// first character that is neither white space, nor a digit, nor (with `negatives`) a
// minus that starts a token.
SOLVERS_LANES inline void listtokens(const char* from, std::size_t blocks, bool negatives,
                                     tokenlist& list) {
    const __m512i zeros = _mm512_set1_epi8('0');
    std::uint64_t carry = 0; // whether the character before the block is a token's
    // The counts are kept in locals, which the stores of the positions cannot reach.
    std::size_t started = list.started, ended = list.ended;
    bool odd = false;
    for (std::size_t b = 0; b < blocks && !odd; ++b) {
        const __m512i chars = _mm512_loadu_si512(from + 64 * b);
        const std::uint64_t digits =
            _mm512_cmplt_epu8_mask(_mm512_sub_epi8(chars, zeros), _mm512_set1_epi8(10));
        const std::uint64_t white =
            _mm512_cmpeq_epi8_mask(chars, _mm512_set1_epi8(' ')) |
            _mm512_cmplt_epu8_mask(_mm512_sub_epi8(chars, _mm512_set1_epi8('\t')),
                                   _mm512_set1_epi8(5));
        const std::uint64_t tokens = ~white;
        const std::uint64_t after = tokens << 1 | carry;
        carry = tokens >> 63;
        const std::uint64_t minus =
            negatives ? _mm512_cmpeq_epi8_mask(chars, _mm512_set1_epi8('-')) & tokens & ~after : 0;
        const std::uint64_t others = tokens & ~digits & ~minus;
        const std::uint64_t before = others == 0 ? ~std::uint64_t{0} : _blsmsk_u64(others) >> 1;
        const std::uint64_t starts = tokens & ~after & before;
        const std::uint64_t ends = white & after & before;
        const auto block = static_cast<std::uint32_t>(64 * b);
        storepositions(list.starts + started, starts, block);
        storepositions(list.ends + ended, ends, block);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(list.signs + started),
            _mm512_castsi512_si256(_mm512_maskz_compress_epi8(starts, _mm512_movm_epi8(minus))));
        started += static_cast<std::size_t>(std::popcount(starts));
        ended += static_cast<std::size_t>(std::popcount(ends));
        odd = others != 0;
    }
    list.started = started;
    list.ended = ended;
    list.odd = odd;
}

// The lanes of a group that are not plain numbers: without digits, longer than 19 digits,
// with a 0 before more digits, or beyond 2^63 - 1 (2^63 after a minus).
SOLVERS_LANES inline __mmask8 notplain(const char* text, const eight& group, const digitwords& d) {
    const __m512i lead = _mm512_and_si512(d.words[0], _mm512_set1_epi64(0xFF));
    const __m512i one = _mm512_set1_epi64(1);
    __mmask8 bad = _mm512_cmpeq_epi64_mask(group.length, _mm512_setzero_si512()) |
                   _mm512_cmpgt_epi64_mask(group.length, _mm512_set1_epi64(19)) |
                   (_mm512_cmpeq_epi64_mask(lead, _mm512_setzero_si512()) &
                    _mm512_cmpgt_epi64_mask(group.length, one));
    // Nineteen digits pass the bound only when the first is a 9.
    for (unsigned longest = _mm512_cmpeq_epi64_mask(group.length, _mm512_set1_epi64(19)) &
                            _mm512_cmpeq_epi64_mask(lead, _mm512_set1_epi64(9)) & d.live & ~bad;
         longest != 0; longest &= longest - 1) {
        const auto lane = static_cast<unsigned>(std::countr_zero(longest));
        alignas(64) std::int64_t at[8];
        _mm512_store_si512(at, group.at);
        const bool negative = (group.negative >> lane & 1) != 0;
        if (beyond(text + at[lane], negative ? "9223372036854775808" : "9223372036854775807"))
            bad |= static_cast<__mmask8>(1u << lane);
    }
    return bad & d.live;
}

// Moves in.pos on to `to`, counting the line feeds passed.
SOLVERS_LANES inline void moveto(intreader& in, std::size_t to) {
    const char* const text = in.text.data();
    for (std::size_t at = in.pos; at < to; at += 64) {
        const std::uint64_t within =
            to - at >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to - at)) - 1;
        const std::uint64_t linefeeds = _mm512_mask_cmpeq_epi8_mask(
            within, _mm512_maskz_loadu_epi8(within, text + at), _mm512_set1_epi8('\n'));
        if (linefeeds != 0) {
            in.line += std::popcount(linefeeds);
            in.linestart =
                in.offset + static_cast<std::int64_t>(at) + 64 - std::countl_zero(linefeeds);
        }
    }
    in.pos = to;
}

// Finds up to `most` numbers that readint(in, 0, 2^63 - 1, ...) would read, the plain
// ones: 1 to 19 digits without a leading 0 unless it is the only one, at most 2^63 - 1;
// with `negatives`, also those that readint(in, -2^63, 2^63 - 1, ...) would, the plain
// ones after a minus, down to -2^63. Each group of up to eight found is passed to
// keep(group, digits), with the digits gathered (group.at counts from the text at hand,
// valid until the window moves). It stops before a token that is not plain, near the end
// of the input, and before a token longer than a chunk; it returns how many it found. The
// character before in.pos must be white space, or in.pos a token's start; it is so
// wherever the reading of a token ends.
template <class Keep>
SOLVERS_LANES std::uint64_t scan(intreader& in, std::uint64_t most, bool negatives, Keep&& keep) {
    tokenlist list;
    std::uint64_t taken = 0;
    while (taken < most) {
        if (in.more != nullptr && in.text.size() - in.pos < chunkbytes + blockbytes)
            fillfrom(in, chunkbytes + blockbytes);
        const std::size_t at = in.text.size() - in.pos;
        if (at < blockbytes) break;
        const std::size_t blocks = std::min(chunkbytes, at - (blockbytes - 64)) / 64;
        list.started = list.ended = 0;
        list.odd = false;
        listtokens(in.text.data() + in.pos, blocks, negatives, list);
        if (list.started == 0 && !list.odd) {
            moveto(in, in.pos + 64 * blocks); // white space only
            continue;
        }

        const std::size_t chunk = in.pos;
        const std::size_t ready =
            static_cast<std::size_t>(std::min<std::uint64_t>(list.ended, most - taken));
        const __m512i start = _mm512_set1_epi64(static_cast<std::int64_t>(chunk));
        std::size_t took = 0;
        bool stopped = false;
        while (took < ready && !stopped) {
            const auto count = static_cast<unsigned>(std::min<std::size_t>(8, ready - took));
            const __m512i first = _mm512_cvtepu32_epi64(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(list.starts + took)));
            const __m512i last = _mm512_cvtepu32_epi64(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(list.ends + took)));
            std::uint64_t signs;
            std::memcpy(&signs, list.signs + took, sizeof signs);
            eight group;
            group.count = count;
            group.negative =
                static_cast<__mmask8>(_pext_u64(signs, 0x0101010101010101u) & ((1u << count) - 1));
            const __m512i digitsfrom =
                _mm512_mask_add_epi64(first, group.negative, first, _mm512_set1_epi64(1));
            group.at = _mm512_add_epi64(digitsfrom, start);
            group.length = _mm512_sub_epi64(last, digitsfrom);
            digitwords d = gather(in.text.data(), group);
            if (const __mmask8 bad = notplain(in.text.data(), group, d); bad != 0) {
                group.count = static_cast<unsigned>(std::countr_zero(bad));
                group.negative &= static_cast<__mmask8>((1u << group.count) - 1);
                d.live = static_cast<__mmask8>((1u << group.count) - 1);
                stopped = true;
            }
            if (group.count > 0) keep(group, d);
            took += group.count;
        }
        if (took > 0) moveto(in, chunk + list.ends[took - 1]);
        taken += took;
        if (stopped || list.odd || took < list.ended || took == 0) break;
    }
    return taken;
}

} // namespace solvers::lanes
