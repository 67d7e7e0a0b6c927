#include "decimallanes.h"
#include "lanes.h"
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

SOLVERS_LANES char* writeeight(char* to, const std::int64_t* values, unsigned count) {
    alignas(64) std::int64_t lanes[8] = {};
    std::copy(values, values + count, lanes);
    return solvers::lanes::writeeight(to, _mm512_load_si512(lanes), count);
}

std::string plain(std::int64_t value) {
    char digits[24];
    return {digits, std::to_chars(digits, digits + sizeof digits, value).ptr};
}

// Every length of number, each side of every power of ten and of the eight-digit chunks,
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
    for (int digits = 1; digits <= 18; ++digits) {
        power *= 10;
        for (std::int64_t near = -2; near <= 2; ++near) {
            values.push_back(power + near);
            values.push_back(-(power + near));
        }
    }
    std::mt19937_64 rng(7);
    for (int draw = 0; draw < 100000; ++draw)
        values.push_back(static_cast<std::int64_t>(rng()) >> (rng() % 64));
    // Next to multiples of 10^8 and 10^16, where a quotient taken in floating point may
    // come out one off.
    for (int draw = 0; draw < 20000; ++draw) {
        const std::int64_t chunk = draw % 2 == 0 ? 100000000 : 10000000000000000;
        const std::int64_t times = static_cast<std::int64_t>(
            rng() % static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / chunk));
        values.push_back(times * chunk + static_cast<std::int64_t>(rng() % 5) - 2);
    }
    return values;
}

// Every value is written as the standard library writes it.
TEST(WriteInt, WritesEveryValueAsTheStandardLibrary) {
    for (const std::int64_t value : testvalues()) {
        std::string written = "x";
        solvers::writeint(written, value);
        ASSERT_EQ(written.substr(1), plain(value)) << value;
        ASSERT_EQ(written.front(), 'x') << value;
    }
}

// Eight at a time, or fewer, the values from 0 up are written as the standard library
// writes them, each followed by one space, and nothing before them is touched.
TEST(DecimalLanes, WritesEachAsTheStandardLibrary) {
    if (!solvers::lanes::available()) GTEST_SKIP() << "no 512-bit vector instructions here";
    std::vector<std::int64_t> values;
    for (const std::int64_t value : testvalues())
        if (value >= 0) values.push_back(value);
    std::mt19937_64 rng(8);
    for (std::size_t at = 0; at < values.size();) {
        const auto count =
            static_cast<unsigned>(std::min<std::size_t>(rng() % 9, values.size() - at));
        std::string expected = "x";
        for (unsigned i = 0; i < count; ++i) expected += plain(values[at + i]) + " ";
        std::string written(1 + 8 * 21 + 64, 'x');
        const std::size_t length =
            writeeight(written.data() + 1, &values[at], count) - written.data();
        ASSERT_EQ(written.substr(0, length), expected) << values[at];
        at += count + (count == 0);
    }
}

} // namespace
