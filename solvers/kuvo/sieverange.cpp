#include "kuvo.h"
#include "primes.h"

#include <algorithm>
#include <cmath>
#include <vector>

// For each number of a block the sieve keeps its divisor count over the primes up to the
// square root of the range's top and the product of those primes' powers in it. A number
// whose product falls short of it has exactly one prime factor left, above the square
// root, which doubles the count. Only multiplications in the common case: a count is
// divided only to raise an exponent of 2 or more.

namespace kuvo {

namespace {

constexpr std::int64_t blocksize = 1 << 16;

// The largest r with r * r <= x, for x >= 0.
std::uint32_t isqrt(std::int64_t x) {
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(x)));
    while (r * r > x) --r;
    while ((r + 1) * (r + 1) <= x) ++r;
    return static_cast<std::uint32_t>(r);
}

} // namespace

kuvoresult sieverange(std::int64_t lo, std::int64_t hi) {
    const std::vector<std::uint32_t> primes = primesupto(isqrt(hi));
    std::vector<std::uint32_t> prod(blocksize);
    std::vector<std::uint32_t> nd(blocksize);
    kuvoresult result;
    for (std::int64_t base = lo; base <= hi; base += blocksize) {
        const std::int64_t top = std::min(hi, base + blocksize - 1);
        const std::int64_t length = top - base + 1;
        std::fill_n(prod.begin(), length, 1);
        std::fill_n(nd.begin(), length, 1);
        for (const std::uint32_t p : primes) {
            if (std::int64_t{p} * p > top) break;
            std::int64_t pk = p;
            for (std::uint32_t k = 1;; ++k) {
                const std::int64_t first = (base + pk - 1) / pk * pk - base;
                for (std::int64_t at = first; at < length; at += pk) {
                    nd[at] = k == 1 ? nd[at] * 2 : nd[at] / k * (k + 1);
                    prod[at] *= p;
                }
                if (pk > top / p) break;
                pk *= p;
            }
        }
        for (std::int64_t at = 0; at < length; ++at) {
            const std::int64_t i = base + at;
            const std::int64_t count = prod[at] == i ? nd[at] : 2 * nd[at];
            if (count > result.nrdiv) {
                result = kuvoresult{i, count, 1};
            } else if (count == result.nrdiv) {
                ++result.contor;
            }
        }
    }
    return result;
}

} // namespace kuvo
