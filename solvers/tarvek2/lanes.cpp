#include "lanes.h"

#include "tally.h"

#include <bit>
// The vector headers leave some registers undefined on purpose, which GCC can take for a
// value used before it is set in functions built for instructions beyond the default.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#include <limits>
#include <new>
#include <utility>

// The text is scanned 64 characters at a time for its tokens; the plain numbers among
// them are gathered eight at a time, and each eight are turned into values, tallies,
// signature codes and keys in the eight 64-bit lanes of a vector, exactly as readint and
// tallydigits do it for one number in a word. Only these functions use the vector
// instructions, so that the program runs anywhere and picks them where they are.

namespace tarvek2 {

namespace {

// Up to eight plain numbers found and not yet turned into values: where their digits
// start in the text at hand, and how many there are.
struct eight {
    alignas(64) std::int64_t at[8];
    alignas(64) std::int64_t length[8];
    unsigned count = 0;
};

// The numbers found, in two groups of eight: one fills while the other, full, waits, so
// that the vector loads of a group come long after its entries were stored one by one
// (a load of stores still in flight would wait for all of them).
struct pending {
    eight groups[2];
    eight* filling = &groups[0];
    eight* waiting = &groups[1];
};

// True when the 19 digits at `at` stand for more than 2^63 - 1: compared as three
// big-endian words, the last of which overlaps the second.
bool abovemost(const char* at) {
    static constexpr char most[] = "9223372036854775807";
    auto word = [](const char* from) { return __builtin_bswap64(solvers::loadchars(from)); };
    const std::uint64_t first = word(at), limit = word(most);
    if (first != limit) return first > limit;
    const std::uint64_t second = word(at + 8), secondlimit = word(most + 8);
    if (second != secondlimit) return second > secondlimit;
    return word(at + 11) > word(most + 11);
}

#define LANES __attribute__((target("avx512f,avx512bw,avx512dq,bmi,bmi2,popcnt")))

// fast::eightdigits in each lane: the number written by the first `count` (0 .. 8) digit
// values of the word, 0 when there are none.
LANES __m512i eightdigits(__m512i values, __m512i count) {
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
LANES __m512i powersof10(__m512i count) {
    const __m512i low = _mm512_setr_epi64(1, 10, 100, 1000, 10000, 100000, 1000000, 10000000);
    const __m512i high = _mm512_set1_epi64(100000000);
    return _mm512_permutex2var_epi64(low, count, high);
}

// For each of the six low bytes of a tally, what each digit value adds to it: its bit
// in that byte, when its field starts there; repeated in every 16-byte lane, for the
// shuffles that look the digits up.
struct tallyparts {
    alignas(64) std::uint8_t of[6][64] = {};
    constexpr tallyparts() {
        for (int d = 0; d < 10; ++d)
            for (int lane = 0; lane < 4; ++lane)
                of[5 * d / 8][16 * lane + d] = static_cast<std::uint8_t>(1u << (5 * d % 8));
    }
};
constexpr tallyparts parts;

// Bytes that must be at hand for a block: its 64 characters, and the 24 read from the
// start of a number that ends in it.
constexpr std::size_t blockbytes = 96;

// Turns the numbers of a group into values, tallies, codes and keys, and keeps them.
LANES void keep(const char* text, eight& numbers, tarvek2::numbers& got, keybuckets& keys) {
    if (numbers.count == 0) return;
    const auto live = static_cast<__mmask8>((1u << numbers.count) - 1);
    const __m512i at = _mm512_maskz_load_epi64(live, numbers.at);
    const __m512i length = _mm512_maskz_load_epi64(live, numbers.length);
    const __m512i eight = _mm512_set1_epi64(8), zero = _mm512_setzero_si512();
    // Digits in each of the three words: 8, 8 and 3 at most.
    const __m512i counts[3] = {
        _mm512_min_epu64(length, eight),
        _mm512_min_epu64(_mm512_max_epi64(_mm512_sub_epi64(length, eight), zero), eight),
        _mm512_max_epi64(_mm512_sub_epi64(length, _mm512_set1_epi64(16)), zero)};
    __m512i words[3];
    for (int w = 0; w < 3; ++w)
        words[w] = _mm512_xor_si512(
            _mm512_mask_i64gather_epi64(zero, live, _mm512_add_epi64(at, _mm512_set1_epi64(8 * w)),
                                        text, 1),
            _mm512_set1_epi8('0'));

    __m512i value = eightdigits(words[0], counts[0]);
    value = _mm512_add_epi64(_mm512_mullo_epi64(value, powersof10(counts[1])),
                             eightdigits(words[1], counts[1]));
    value = _mm512_add_epi64(_mm512_mullo_epi64(value, powersof10(counts[2])),
                             eightdigits(words[2], counts[2]));

    // Each tally byte is summed over the digits by the shuffles and the byte sums, so
    // that the fields' carries come out as in the words' additions.
    const __m512i byteindex = _mm512_set1_epi64(0x0706050403020100);
    const __m512i firstbyte =
        _mm512_set_epi8(8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8, 0,
                        0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8,
                        8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    __mmask64 digitbytes[3];
    for (int w = 0; w < 3; ++w)
        digitbytes[w] =
            _mm512_cmplt_epu8_mask(byteindex, _mm512_shuffle_epi8(counts[w], firstbyte));
    __m512i used = _mm512_slli_epi64(length, countshift);
    for (int part = 0; part < 6; ++part) {
        const __m512i table = _mm512_load_si512(parts.of[part]);
        __m512i sum = zero;
        for (int w = 0; w < 3; ++w)
            sum = _mm512_add_epi64(
                sum,
                _mm512_sad_epu8(_mm512_maskz_shuffle_epi8(digitbytes[w], table, words[w]), zero));
        used = _mm512_add_epi64(used, _mm512_slli_epi64(sum, 8 * part));
    }

    const __m512i fields =
        _mm512_and_si512(used, _mm512_set1_epi64((std::int64_t{1} << countshift) - 1));
    __m512i any = fields;
    for (int shift = 1; shift < 5; ++shift)
        any = _mm512_or_si512(any, _mm512_srli_epi64(fields, shift));
    const __m512i lows = _mm512_set1_epi64(static_cast<std::int64_t>(fieldlows));
    const __m512i distinct = _mm512_and_si512(
        _mm512_srli_epi64(_mm512_mullo_epi64(_mm512_and_si512(any, lows), lows), 45),
        _mm512_set1_epi64(31));
    const __m512i code = _mm512_add_epi64(
        _mm512_mullo_epi64(_mm512_sub_epi64(length, _mm512_set1_epi64(1)), _mm512_set1_epi64(10)),
        _mm512_sub_epi64(distinct, _mm512_set1_epi64(1)));
    const __m512i key =
        _mm512_mullo_epi64(used, _mm512_set1_epi64(static_cast<std::int64_t>(keyfactor)));

    // Positions are kept in 32 bits: more numbers than that would need far more memory
    // than there is.
    if (got.s.size() + numbers.count > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    _mm512_mask_storeu_epi64(got.s.extend(numbers.count), live, value);
    _mm512_mask_cvtepi64_storeu_epi8(got.nrs.extend(numbers.count), live, code);
    _mm512_mask_cvtepi64_storeu_epi16(got.tags.extend(numbers.count), live,
                                      _mm512_srli_epi64(key, 48));
    alignas(64) std::uint64_t made[8];
    _mm512_store_si512(made, key);
    for (unsigned i = 0; i < numbers.count; ++i) keys.add(made[i]);
    numbers.count = 0;
}

// Keeps all the numbers pending, in the order they were found.
LANES void keepall(const char* text, pending& numbers, tarvek2::numbers& got, keybuckets& keys) {
    keep(text, *numbers.waiting, got, keys);
    keep(text, *numbers.filling, got, keys);
}

LANES std::uint64_t scan(solvers::intreader& in, std::uint64_t most, numbers& got,
                         keybuckets& keys) {
    pending numbers;
    std::uint64_t taken = 0;
    bool stopped = false;
    while (!stopped && taken < most) {
        if (in.more != nullptr && in.text.size() - in.pos < blockbytes) {
            // The window moves: the pending numbers are kept from where they are now.
            keepall(in.text.data(), numbers, got, keys);
            solvers::fillfrom(in, 1 << 12);
        }
        if (in.text.size() - in.pos < blockbytes) break;
        const char* const text = in.text.data();
        const char* const at = text + in.pos;
        const __m512i chars = _mm512_loadu_si512(at);
        const std::uint64_t digits = _mm512_cmplt_epu8_mask(
            _mm512_sub_epi8(chars, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
        const std::uint64_t white =
            _mm512_cmpeq_epi8_mask(chars, _mm512_set1_epi8(' ')) |
            _mm512_cmplt_epu8_mask(_mm512_sub_epi8(chars, _mm512_set1_epi8('\t')),
                                   _mm512_set1_epi8(5));
        const std::uint64_t linefeeds = _mm512_cmpeq_epi8_mask(chars, _mm512_set1_epi8('\n'));
        // The character before `at` is white space, or `at` starts a token.
        const std::uint64_t tokens = ~white;
        std::uint64_t starts = tokens & ~(tokens << 1);
        // Only a token followed by white space in the block ends in it.
        std::uint64_t ends = tokens & ~(tokens >> 1) & ~(std::uint64_t{1} << 63);
        const std::uint64_t odd = tokens & ~digits;
        unsigned stop = 0; // where reading stops, from `at`
        for (;;) {
            if (ends == 0) {
                stop = starts == 0 ? 64 : static_cast<unsigned>(std::countr_zero(starts));
                break;
            }
            if (taken == most) break;
            const auto start = static_cast<unsigned>(std::countr_zero(starts));
            const auto end = static_cast<unsigned>(std::countr_zero(ends));
            const unsigned length = end + 1 - start;
            const std::uint64_t span = (std::uint64_t{2} << end) - (std::uint64_t{1} << start);
            if ((odd & span) != 0 || length > 19 || (at[start] == '0' && length > 1) ||
                (length == 19 && abovemost(at + start))) {
                stop = start;
                stopped = true;
                break;
            }
            eight& group = *numbers.filling;
            group.at[group.count] = static_cast<std::int64_t>(in.pos + start);
            group.length[group.count] = length;
            if (++group.count == 8) {
                keep(text, *numbers.waiting, got, keys);
                std::swap(numbers.filling, numbers.waiting);
            }
            ++taken;
            stop = end + 1;
            starts &= starts - 1;
            ends &= ends - 1;
        }
        const std::uint64_t passed =
            linefeeds & (stop == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << stop) - 1);
        if (passed != 0) {
            in.line += std::popcount(passed);
            in.linestart =
                in.offset + static_cast<std::int64_t>(in.pos) + 64 - std::countl_zero(passed);
        }
        in.pos += stop;
        // A token longer than the block is left to the ordinary reading.
        if (stop == 0) break;
    }

    keepall(in.text.data(), numbers, got, keys);
    return taken;
}

} // namespace

bool haslanes() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

std::uint64_t readlanes(solvers::intreader& in, std::uint64_t most, numbers& got,
                        keybuckets& keys) {
    return scan(in, most, got, keys);
}

} // namespace tarvek2
