// Writing integers into a solver's output bytes.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace solvers {

// Appends `value` in decimal: a leading minus when negative, no blanks or leading zeros.
inline void writeint(std::string& out, std::int64_t value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

} // namespace solvers
