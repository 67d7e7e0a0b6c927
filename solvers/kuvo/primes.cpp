/*
 * Sieves by crossing out multiples of each prime, so a number reached uncrossed is prime.
 */
#include "primes.h"

namespace kuvo {

std::vector<std::uint32_t> primesupto(std::uint32_t limit) {
    std::vector<bool> composite(static_cast<std::size_t>(limit) + 1);
    std::vector<std::uint32_t> primes;
    for (std::uint64_t p = 2; p <= limit; ++p) {
        if (composite[p]) continue;
        primes.push_back(static_cast<std::uint32_t>(p));
        // Smaller multiples of p have a smaller prime factor and are already crossed out; 64 bits
        // keep p * p from wrapping.
        for (std::uint64_t q = p * p; q <= limit; q += p) composite[q] = true;
    }
    return primes;
}

} // namespace kuvo
