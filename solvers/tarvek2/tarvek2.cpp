#include "tarvek2.h"

#include "exchangeorder.h"
#include "intreader.h"
#include "writeint.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tarvek2 {

namespace {

// The digit tally of a number packed into one word: five bits per digit 0..9 hold how
// often it occurs (at most 19 times in a 64-bit number). Equal tallies, equal groups.
std::uint64_t tally(std::int64_t nr) {
    std::uint64_t used = 0;
    do {
        used += std::uint64_t{1} << (5 * (nr % 10));
        nr /= 10;
    } while (nr != 0);
    return used;
}

// The numbers listed in `input`, or badinput.
std::vector<std::int64_t> readnumbers(std::string_view input) {
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    solvers::intreader in{input};
    const std::int64_t n = solvers::readint(in, 0, most, [] { return std::string("count"); });
    std::vector<std::int64_t> s;
    s.reserve(std::min(static_cast<std::size_t>(n), solvers::mostnumbers(in)));
    for (std::int64_t i = 1; i <= n; ++i)
        s.push_back(solvers::readint(in, 0, most, [&] {
            return "number " + std::to_string(i) + " of " + std::to_string(n);
        }));
    return s;
}

} // namespace

std::uint16_t signature(std::int64_t nr) {
    int nc = 0;
    bool used[10] = {};
    do {
        used[nr % 10] = true;
        ++nc;
        nr /= 10;
    } while (nr != 0);
    return static_cast<std::uint16_t>(nc * 100 + std::count(used, used + 10, true));
}

namespace {

// The groups by size: how many there are, the largest size, and the tallies of the
// groups of that size in rising order. Every group is one tally, so none of this depends
// on the order of the numbers.
struct groups {
    std::int64_t ntarvek = 0;
    std::int64_t max = 0;
    std::vector<std::uint64_t> largest;
};

groups countgroups(const std::vector<std::uint64_t>& used) {
    std::vector<std::uint64_t> tallies = used;
    std::sort(tallies.begin(), tallies.end());
    groups g;
    for (std::size_t a = 0, b = 0; a < tallies.size(); a = b) {
        while (b < tallies.size() && tallies[b] == tallies[a]) ++b;
        const std::int64_t nrap = static_cast<std::int64_t>(b - a);
        ++g.ntarvek;
        if (nrap > g.max) {
            g.max = nrap;
            g.largest.clear();
        }
        if (nrap == g.max) g.largest.push_back(tallies[a]);
    }
    return g;
}

// Appends the members of the reported group, in the order the exchange sort leaves them,
// each followed by one space. Groups are numbered by where their leaders stand after the
// sort, which puts the signatures in rising order; so the reported group has the smallest
// signature among the largest groups, and only the order within that signature's run is
// needed.
void writemembers(std::string& out, const std::vector<std::int64_t>& s,
                  const std::vector<std::uint64_t>& used, const groups& g) {
    auto islargest = [&](std::uint64_t t) {
        return std::binary_search(g.largest.begin(), g.largest.end(), t);
    };
    std::vector<std::uint16_t> nrs(s.size());
    std::transform(s.begin(), s.end(), nrs.begin(), signature);
    std::uint16_t nrscrt = std::numeric_limits<std::uint16_t>::max();
    for (std::size_t i = 0; i < s.size(); ++i)
        if (nrs[i] < nrscrt && islargest(used[i])) nrscrt = nrs[i];

    const std::vector<std::size_t> run = exchangeorder(nrs, nrscrt);
    std::size_t leader = 0;
    while (!islargest(used[run[leader]])) ++leader;
    for (std::size_t p = leader; p < run.size(); ++p) {
        if (used[run[p]] != used[run[leader]]) continue;
        solvers::writeint(out, s[run[p]]);
        out += ' ';
    }
}

} // namespace

std::string tarvek2(std::string_view input) {
    const std::vector<std::int64_t> s = readnumbers(input);
    std::vector<std::uint64_t> used(s.size());
    std::transform(s.begin(), s.end(), used.begin(), tally);
    const groups g = countgroups(used);

    std::string out;
    solvers::writeint(out, g.ntarvek);
    out += '\n';
    solvers::writeint(out, g.max);
    out += '\n';
    solvers::writeint(out, static_cast<std::int64_t>(g.largest.size()));
    out += '\n';
    if (g.ntarvek > 0) writemembers(out, s, used, g);
    return out;
}

} // namespace tarvek2
