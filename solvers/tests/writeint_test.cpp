/*
 * Checks writeint against std::to_chars over a fixed-seed list of values. testvalues builds the
 * list, plain gives the expected text, and the test compares the two value by value, stopping at
 * the first mismatch.
 */
#include "writeint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string plain(std::int64_t value) {
    char digits[24];
    return {digits, std::to_chars(digits, digits + sizeof digits, value).ptr};
}

// Every length of number, each side of every power of ten and of multiples of 10^8,
// the extremes, and random values of every size.
std::vector<std::int64_t> testvalues() {
    std::vector<std::int64_t> values = {0,
                                        1,
                                        9,
                                        10,
                                        99,
                                        100,
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::max() - 1,
                                        std::numeric_limits<std::int64_t>::min()};
    std::int64_t power = 1;
    // Stops at 10^18, since 10^19 does not fit in 64 signed bits.
    for (int digits = 1; digits <= 18; ++digits) {
        power *= 10;
        for (std::int64_t near = -2; near <= 2; ++near) {
            values.push_back(power + near);
            values.push_back(-(power + near));
        }
    }
    std::mt19937_64 rng(7);
    // The shift by 0 to 63 bits keeps the sign and varies the length; unshifted, nearly all draws
    // would have 18 or 19 digits.
    for (int draw = 0; draw < 100000; ++draw)
        values.push_back(static_cast<std::int64_t>(rng()) >> (rng() % 64));
    // Next to multiples of 10^8 and 10^16.
    for (int draw = 0; draw < 20000; ++draw) {
        const std::int64_t chunk = draw % 2 == 0 ? 100000000 : 10000000000000000;
        // The remainder stays below max / chunk, which leaves room for the offset of -2 to 2: for
        // 10^16 the quotient is 922, so times is at most 921.
        const std::int64_t times = static_cast<std::int64_t>(
            rng() % static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / chunk));
        values.push_back(times * chunk + static_cast<std::int64_t>(rng() % 5) - 2);
    }
    return values;
}

// Every value is written as the standard library writes it.
TEST(WriteInt, WritesEveryValueAsTheStandardLibrary) {
    for (const std::int64_t value : testvalues()) {
        // The leading x shows that writeint appends and keeps what the string already holds.
        std::string written = "x";
        solvers::writeint(written, value);
        ASSERT_EQ(written.substr(1), plain(value)) << value;
        ASSERT_EQ(written.front(), 'x') << value;
    }
}

} // namespace
