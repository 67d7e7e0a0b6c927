#include "numbers.h"

#include "tally.h"
#include "tallylanes.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

namespace tarvek2 {

namespace {

constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();

} // namespace

std::size_t expected(const solvers::intreader& in, std::int64_t n) {
    const std::size_t present = solvers::mostnumbers(in);
    return std::min(static_cast<std::size_t>(n), present == 0 ? std::size_t{1} << 20 : present);
}

numbers readnumbers(solvers::intreader& in, std::int64_t n, keybuckets& keys, bool lanes) {
    numbers got;
    got.s.reserve(expected(in, n));
    got.nrs.reserve(expected(in, n));
    got.tags.reserve(expected(in, n));
    for (std::int64_t i = 1; i <= n; ++i) {
        // Runs of plain numbers are read eight at a time where the processor can.
        if (lanes) {
            i += static_cast<std::int64_t>(
                readlanes(in, static_cast<std::uint64_t>(n - i + 1), got, keys));
            if (i > n) break;
        }
        // Plain decimal numbers, nearly all, are tallied from their digits as they are
        // read; the others from their value.
        std::uint64_t used = 0;
        const std::int64_t nr = solvers::readint(
            in, 0, most, [&] { return "number " + std::to_string(i) + " of " + std::to_string(n); },
            [&](std::string_view digits) { used = tallydigits(digits); });
        if (used == 0) used = tally(nr);
        // Positions are kept in 32 bits: more numbers than that would need far more
        // memory than there is.
        if (i > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
        got.s.push_back(nr);
        got.nrs.push_back(signaturecode(used));
        const std::uint64_t key = keyof(used);
        got.tags.push_back(tagof(key));
        keys.add(key);
    }
    return got;
}

} // namespace tarvek2
