// Writing integers into a solver's output bytes.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace solvers {

// Writes `value` in decimal at `to`, which has room for 20 bytes, without leading zeros,
// and returns its length.
inline std::size_t writedecimal(char* to, std::uint64_t value) {
    return static_cast<std::size_t>(std::to_chars(to, to + 20, value).ptr - to);
}

// Appends `value` in decimal: a leading minus when negative, no blanks or leading zeros.
inline void writeint(std::string& out, std::int64_t value) {
    char digits[20];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

} // namespace solvers
