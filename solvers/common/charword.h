// Eight characters held in one word, the first in the lowest byte, whatever the byte order
// of the machine, so that arithmetic on the word means the same everywhere.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace solvers {

inline std::uint64_t loadchars(const char* at) {
    std::uint64_t chars;
    std::memcpy(&chars, at, 8);
    if constexpr (std::endian::native == std::endian::big) chars = __builtin_bswap64(chars);
    return chars;
}

inline void storechars(char* at, std::uint64_t chars) {
    if constexpr (std::endian::native == std::endian::big) chars = __builtin_bswap64(chars);
    std::memcpy(at, &chars, 8);
}

// The first `count` (1 .. 8) bytes of a word of characters.
constexpr std::uint64_t firstbytes(unsigned count) {
    return ~std::uint64_t{0} >> (64 - 8 * count);
}

} // namespace solvers
