// The digit tally of a number: which decimal digits it is made of, how often each.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvek2 {

// A tally packed into one word: five bits per digit d = 0..9 from bit 5d hold how often
// it occurs (at most 19 times in a 63-bit number), and the bits from 50 up how many digits
// there are. Equal tallies, equal groups; no tally is 0.
inline constexpr int countshift = 50;
inline constexpr std::uint64_t fieldlows = 0x210842108421; // bit 0 of each digit's field

// What one digit character adds to a tally; nothing for any other character.
struct digitbits {
    std::uint64_t of[256] = {};
    constexpr digitbits() {
        for (int d = 0; d < 10; ++d)
            of['0' + d] = (std::uint64_t{1} << (5 * d)) + (std::uint64_t{1} << countshift);
    }
    std::uint64_t operator[](char c) const { return of[static_cast<unsigned char>(c)]; }
};
inline constexpr digitbits bits;

// The tally of a number written in decimal.
inline std::uint64_t tallydigits(std::string_view written) {
    std::uint64_t used = 0;
    for (const char c : written) used += bits[c];
    return used;
}

// The tally of nr >= 0, digit by digit.
inline std::uint64_t tally(std::int64_t nr) {
    std::uint64_t used = 0;
    do {
        used += bits[static_cast<char>('0' + nr % 10)];
        nr /= 10;
    } while (nr != 0);
    return used;
}

inline int digits(std::uint64_t used) {
    return static_cast<int>(used >> countshift);
}

// The fields that are not 0, each marked by its lowest bit; multiplying by fieldlows
// adds all ten marks up in the top field, without carries.
inline int distinctdigits(std::uint64_t used) {
    const std::uint64_t fields = used & ((std::uint64_t{1} << countshift) - 1);
    const std::uint64_t any = fields | fields >> 1 | fields >> 2 | fields >> 3 | fields >> 4;
    return static_cast<int>(((any & fieldlows) * fieldlows) >> 45 & 31);
}

// The signature as one byte in the same order: (digits - 1) x 10 + (distinct - 1).
inline std::uint8_t signaturecode(std::uint64_t used) {
    return static_cast<std::uint8_t>((digits(used) - 1) * 10 + distinctdigits(used) - 1);
}

// A tally multiplied by an odd constant: its high bits mix all the tally's bits, so that
// they can choose a bucket and a slot for it.
inline std::uint64_t mixed(std::uint64_t used) {
    return used * 0x9e3779b97f4a7c15u;
}

} // namespace tarvek2
