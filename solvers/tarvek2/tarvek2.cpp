#include "tarvek2.h"

#include "exchangeorder.h"
#include "groups.h"
#include "intreader.h"
#include "tally.h"
#include "writeint.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

// Every group is one digit tally, so the groups are counted by tally, and none of the
// counts depends on the order of the numbers. Groups are numbered by where
// their leaders stand after the exchange sort, which puts the signatures in rising
// order; so the reported group has the smallest signature among the largest groups, and
// only the order within that signature's run is needed to find it and write it.

namespace tarvek2 {

namespace {

// The numbers as read, their signature codes and the keys of their tallies.
struct numbers {
    solvers::bigvector<std::int64_t> s;
    solvers::bigvector<std::uint8_t> nrs;
    solvers::bigvector<std::uint64_t> keys;
};

constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();

// The most numbers that can follow a count of n.
std::size_t atmost(const solvers::intreader& in, std::int64_t n) {
    const std::size_t present = solvers::mostnumbers(in);
    return present == 0 ? static_cast<std::size_t>(n)
                        : std::min(static_cast<std::size_t>(n), present);
}

// Reads the n numbers.
numbers readnumbers(solvers::intreader& in, std::int64_t n) {
    numbers got;
    got.s.reserve(atmost(in, n));
    got.nrs.reserve(atmost(in, n));
    got.keys.reserve(atmost(in, n));
    for (std::int64_t i = 1; i <= n; ++i) {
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
        got.keys.push_back(keyof(used));
    }
    return got;
}

// Appends the members of the reported group, in the order the exchange sort leaves them,
// each followed by one space: the leader is the first number of the smallest signature's
// run that is in one of its largest groups.
void writemembers(solvers::output& out, const numbers& got, const groups& g,
                  std::span<std::uint64_t> scratch) {
    const std::vector<std::uint32_t> run = exchangeorder(got.nrs, g.nrscrt, scratch);
    std::size_t p = 0;
    while (!std::binary_search(g.first.begin(), g.first.end(), got.keys[run[p]])) ++p;
    const std::uint64_t leader = got.keys[run[p]];
    for (; p < run.size(); ++p) {
        if (got.keys[run[p]] != leader) continue;
        solvers::writeint(out.bytes, got.s[run[p]]);
        out.bytes += ' ';
        solvers::spill(out);
    }
}

} // namespace

std::uint16_t signature(std::int64_t nr) {
    const std::uint64_t used = tally(nr);
    return static_cast<std::uint16_t>(digits(used) * 100 + distinctdigits(used));
}

void tarvek2(solvers::intreader& in, solvers::output& out) {
    const std::int64_t n = solvers::readint(in, 0, most, [] { return std::string("count"); });
    numbers got = readnumbers(in, n);
    // Working space for the counting and then for the exchange order, so that both use
    // the same pages.
    solvers::bigvector<std::uint64_t> scratch(got.keys.size());
    const groups g = countgroups(got.keys, scratch);

    solvers::writeint(out.bytes, g.ntarvek);
    out.bytes += '\n';
    solvers::writeint(out.bytes, g.max);
    out.bytes += '\n';
    solvers::writeint(out.bytes, g.napmax);
    out.bytes += '\n';
    if (g.ntarvek > 0) writemembers(out, got, g, scratch);
}

std::string tarvek2(std::string_view input) {
    return solvers::solvetext(tarvek2, input);
}

} // namespace tarvek2
