// Writing integers into a solver's output bytes, eight digits at a time.
#pragma once

#include "charword.h"

#include <bit>
#include <cstdint>
#include <string>

namespace solvers {

namespace fast {

// The eight decimal digits of x < 10^8, leading zeros included, as characters with the
// first in the lowest byte: x split into two halves of four digits in 32-bit lanes, each
// half into two pairs in 16-bit lanes, each pair into two digits in bytes, the divisions
// by 100 and by 10 done as multiplications that are exact in those ranges.
inline std::uint64_t eightchars(std::uint32_t x) {
    const std::uint64_t halves = (x / 10000) | (std::uint64_t{x % 10000} << 32);
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Fu;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Fu;
    return (tens | ((pairs - tens * 10) << 8)) + 0x3030303030303030u;
}

// Writes the eight digits of `part` < 10^8 at `to` without their leading zeros (all but
// the last when it is 0), and returns how many there are.
inline std::size_t writelead(char* to, std::uint64_t part) {
    std::uint64_t chars = eightchars(static_cast<std::uint32_t>(part));
    const std::uint64_t values = chars - 0x3030303030303030u;
    const unsigned zeros = values == 0 ? 7 : static_cast<unsigned>(std::countr_zero(values)) / 8;
    storechars(to, chars >> (8 * zeros));
    return 8 - zeros;
}

} // namespace fast

// Writes `value` in decimal at `to`, without leading zeros, and returns its length. `to`
// must have room for 24 bytes, of which those past the length are left undefined.
inline std::size_t writedecimal(char* to, std::uint64_t value) {
    constexpr std::uint64_t eight = 100000000;
    if (value < eight) return fast::writelead(to, value);
    const std::uint64_t upper = value / eight;
    const std::uint64_t low = value - upper * eight;
    if (upper < eight) {
        const std::size_t length = fast::writelead(to, upper);
        storechars(to + length, fast::eightchars(static_cast<std::uint32_t>(low)));
        return length + 8;
    }
    const std::uint64_t high = upper / eight;
    const std::size_t length = fast::writelead(to, high);
    storechars(to + length, fast::eightchars(static_cast<std::uint32_t>(upper - high * eight)));
    storechars(to + length + 8, fast::eightchars(static_cast<std::uint32_t>(low)));
    return length + 16;
}

// Appends `value` in decimal: a leading minus when negative, no blanks or leading zeros.
inline void writeint(std::string& out, std::int64_t value) {
    char digits[32];
    std::size_t length = 0;
    if (value < 0) digits[length++] = '-';
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    length += writedecimal(digits + length, magnitude);
    out.append(digits, length);
}

} // namespace solvers
