// kuvo: the smallest number of a range with the most divisors, the number of divisors,
// and how many numbers of the range have that many.
#pragma once

#include "solverfile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kuvo {

// Largest number examined; `min` stays one above it while nothing qualifies.
inline constexpr std::int64_t most = 1000000000;

struct kuvoresult {
    std::int64_t min = most + 1; // smallest number with nrdiv divisors
    std::int64_t nrdiv = 0;      // largest divisor count found
    std::int64_t contor = 0;     // how many numbers have nrdiv divisors

    bool operator==(const kuvoresult&) const = default;
};

// The result over the numbers a..b that lie in 1..most; the others are passed over.
kuvoresult kuvorange(std::int64_t a, std::int64_t b);

// The result over lo..hi, 1 <= lo <= hi <= most, by sieving divisor counts block by
// block. Time grows with the width of the range.
kuvoresult sieverange(std::int64_t lo, std::int64_t hi);

// The same result as sieverange, by a search over prime factorisations that visits only
// numbers that can still reach the divisor count sought. Fast when the range is wide,
// because a wide range holds numbers with many divisors and few numbers up to hi have as
// many; narrow ranges are left to the sieve.
kuvoresult searchrange(std::int64_t lo, std::int64_t hi);

// Reads "kuvo.in" text (a, then b, 32-bit signed integers) and writes the bytes of
// "kuvo.out": min, nrdiv and contor separated by single spaces, with no line end.
// Throws solvers::badinput for input that is not two such numbers.
void kuvo(solvers::intreader& in, solvers::output& out);

// The same on an input text in memory, returning the output bytes.
std::string kuvo(std::string_view input);

} // namespace kuvo
