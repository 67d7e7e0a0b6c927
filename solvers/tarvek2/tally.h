// The digit tally of a number: which decimal digits it is made of, how often each.
#pragma once

#include "charword.h"

#include <algorithm>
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

// What two digit values a and b add to a tally, at a + 16 b, where the value 15 stands
// for no digit and adds nothing.
struct pairbits {
    std::uint64_t of[256] = {};
    constexpr pairbits() {
        for (int a = 0; a < 16; ++a)
            for (int b = 0; b < 16; ++b)
                of[a + 16 * b] = (a < 10 ? bits.of['0' + a] : 0) + (b < 10 ? bits.of['0' + b] : 0);
    }
};
inline constexpr pairbits pairs;

// The tally of the characters of `chars` whose bytes are set in `digits`, all of them
// digits: their values are their low halves, the other bytes' become 15, and each even
// byte takes the next one's value into its high half, so that four lookups add them all.
inline std::uint64_t tallyword(std::uint64_t chars, std::uint64_t digits) {
    constexpr std::uint64_t lows = 0x0F0F0F0F0F0F0F0Fu;
    const std::uint64_t values = (chars & lows) | (lows & ~digits);
    const std::uint64_t two = values | (values >> 4);
    return pairs.of[two & 255] + pairs.of[(two >> 16) & 255] + pairs.of[(two >> 32) & 255] +
           pairs.of[(two >> 48) & 255];
}

// Which bytes of each of three words of characters the first n (0 .. 24) of them fill.
struct wordfills {
    std::uint64_t of[25][3] = {};
    constexpr wordfills() {
        for (int n = 0; n <= 24; ++n)
            for (int word = 0; word < 3; ++word) {
                const int count = std::clamp(n - 8 * word, 0, 8);
                of[n][word] = count == 0 ? 0 : solvers::firstbytes(static_cast<unsigned>(count));
            }
    }
};
inline constexpr wordfills fills;

// The tally of a number written in decimal, without sign or leading zeros, of at most 24
// digits, from whose start 24 bytes can be read: three words of eight characters each,
// the bytes past its end masked off, with no branch on its length.
inline std::uint64_t tallydigits(std::string_view written) {
    const std::uint64_t* const fill = fills.of[written.size()];
    const char* const at = written.data();
    return tallyword(solvers::loadchars(at), fill[0]) +
           tallyword(solvers::loadchars(at + 8), fill[1]) +
           tallyword(solvers::loadchars(at + 16), fill[2]);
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
