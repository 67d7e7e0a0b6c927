// Writing random but valid solver input: integers in decimal, octal or hexadecimal with
// an occasional plus sign, separated by assorted white space.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace randomtext {

// `value` as one token in a randomly chosen base and spelling.
inline std::string token(std::int64_t value, std::mt19937_64& rng) {
    const bool negative = value < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    const int form = static_cast<int>(rng() % 6);
    if (form == 0 || form == 1) {
        do {
            digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 8));
            magnitude /= 8;
        } while (magnitude != 0);
        digits.insert(0, rng() % 3 == 0 ? "00" : "0");
    } else if (form == 2) {
        const char* hex = rng() % 2 ? "0123456789abcdef" : "0123456789ABCDEF";
        do {
            digits.insert(digits.begin(), hex[magnitude % 16]);
            magnitude /= 16;
        } while (magnitude != 0);
        digits.insert(0, rng() % 2 ? "0x" : "0X");
    } else {
        digits = std::to_string(magnitude);
    }
    if (negative) return "-" + digits;
    return rng() % 8 == 0 ? "+" + digits : digits;
}

// The digits of a plain decimal number below 2^63: 1 to 19 of them, no leading zero.
inline std::string plaindigits(std::mt19937_64& rng) {
    std::string digits(1 + rng() % 19, '0');
    for (char& d : digits) d = static_cast<char>('0' + rng() % 10);
    if (digits[0] == '0') digits[0] = '1';
    if (digits.size() == 19) digits[0] = static_cast<char>('1' + rng() % 8);
    return digits;
}

// White space to stand between two tokens.
inline std::string gap(std::mt19937_64& rng) {
    static const char* const gaps[] = {" ", " ", " ", "\n", "\t", "  ", "\r\n", " \n\t"};
    return gaps[rng() % 8];
}

} // namespace randomtext
