#include "writeint.h"

#include <gtest/gtest.h>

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

// Every length of number, each side of every power of ten and of the eight-digit chunks,
// the extremes, and random values of every size are written as the standard library
// writes them.
TEST(WriteInt, WritesEveryValueAsTheStandardLibrary) {
    std::vector<std::int64_t> values = {0,
                                        1,
                                        9,
                                        10,
                                        99,
                                        100,
                                        std::numeric_limits<std::int64_t>::max(),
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
    for (const std::int64_t value : values) {
        std::string written = "x";
        solvers::writeint(written, value);
        ASSERT_EQ(written.substr(1), plain(value)) << value;
        ASSERT_EQ(written.front(), 'x') << value;
    }
}

} // namespace
