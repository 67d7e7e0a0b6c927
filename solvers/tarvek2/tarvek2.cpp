#include "tarvek2.h"

#include "exchangeorder.h"
#include "intreader.h"
#include "tallytable.h"
#include "writeint.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>
#include <vector>

// Every group is one digit tally, so the groups are counted by tally as the numbers are
// read, and none of the counts depends on their order. Groups are numbered by where
// their leaders stand after the exchange sort, which puts the signatures in rising
// order; so the reported group has the smallest signature among the largest groups, and
// only the order within that signature's run is needed to find it and write it.

namespace tarvek2 {

namespace {

// A digit tally packed into one word: five bits per digit d = 0..9 from bit 5d hold how
// often it occurs (at most 19 times in a 63-bit number), and the bits from 50 up how
// many digits there are. Equal tallies, equal groups.
constexpr int countshift = 50;
constexpr std::uint64_t fieldlows = 0x210842108421; // bit 0 of each digit's field

// Tallies of 0..9999: `inner` written as four digits with leading zeros, `lead` written
// as usual (0 as the one digit 0).
struct chunktallies {
    std::uint64_t inner[10000];
    std::uint64_t lead[10000];
};

const chunktallies& chunks() {
    static const chunktallies* const table = [] {
        auto* t = new chunktallies;
        for (unsigned v = 0; v < 10000; ++v) {
            std::uint64_t inner = 0, lead = 0;
            unsigned rest = v;
            for (int place = 0; place < 4; ++place, rest /= 10) {
                const std::uint64_t digit = (std::uint64_t{1} << (5 * (rest % 10))) +
                                            (std::uint64_t{1} << countshift);
                inner += digit;
                if (place == 0 || rest != 0) lead += digit;
            }
            t->inner[v] = inner;
            t->lead[v] = lead;
        }
        return t;
    }();
    return *table;
}

// Four decimal digits at a time; nr >= 0.
std::uint64_t tally(std::int64_t nr, const chunktallies& c) {
    auto rest = static_cast<std::uint64_t>(nr);
    std::uint64_t used = 0;
    while (rest >= 10000) {
        used += c.inner[rest % 10000];
        rest /= 10000;
    }
    return used + c.lead[rest];
}

int digits(std::uint64_t used) {
    return static_cast<int>(used >> countshift);
}

int distinctdigits(std::uint64_t used) {
    const std::uint64_t fields = used & ((std::uint64_t{1} << countshift) - 1);
    const std::uint64_t any = fields | fields >> 1 | fields >> 2 | fields >> 3 | fields >> 4;
    return std::popcount(any & fieldlows);
}

// The signature as one byte in the same order: (digits - 1) x 10 + (distinct - 1).
std::uint8_t signaturecode(std::uint64_t used) {
    return static_cast<std::uint8_t>((digits(used) - 1) * 10 + distinctdigits(used) - 1);
}

// Numbers read this far ahead of being counted, so that their slots in the table are on
// their way into the cache by the time they are needed.
constexpr std::size_t ahead = 8;

struct pendingtally {
    std::uint64_t used;
    std::uint64_t hash;
};

// The numbers as read, their signature codes, and how many numbers have each tally.
struct numbers {
    std::vector<std::int64_t> s;
    std::vector<std::uint8_t> nrs;
};

constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();

// The most numbers that can follow a count of n.
std::size_t atmost(const solvers::intreader& in, std::int64_t n) {
    const std::size_t present = solvers::mostnumbers(in);
    return present == 0 ? static_cast<std::size_t>(n)
                        : std::min(static_cast<std::size_t>(n), present);
}

// Reads the n numbers and counts them in `table`.
numbers readnumbers(solvers::intreader& in, std::int64_t n, tallytable& table) {
    numbers got;
    got.s.reserve(atmost(in, n));
    got.nrs.reserve(atmost(in, n));
    const chunktallies& c = chunks();
    pendingtally pending[ahead];
    for (std::int64_t i = 1; i <= n; ++i) {
        const std::int64_t nr = solvers::readint(in, 0, most, [&] {
            return "number " + std::to_string(i) + " of " + std::to_string(n);
        });
        // Positions are kept in 32 bits: more numbers than that would need far more
        // memory than there is.
        if (i > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
        const std::uint64_t used = tally(nr, c);
        const std::uint64_t h = tallytable::hash(used);
        table.prefetch(h);
        got.s.push_back(nr);
        got.nrs.push_back(signaturecode(used));
        pendingtally& slot = pending[static_cast<std::size_t>(i) % ahead];
        if (i > static_cast<std::int64_t>(ahead)) table.count(slot.used, slot.hash);
        slot = pendingtally{used, h};
    }
    for (std::int64_t i = std::max<std::int64_t>(1, n - static_cast<std::int64_t>(ahead) + 1);
         i <= n; ++i) {
        const pendingtally& slot = pending[static_cast<std::size_t>(i) % ahead];
        table.count(slot.used, slot.hash);
    }
    return got;
}

// The groups by size: how many there are, the largest size, how many groups have it, and
// the tallies of those among them whose signature is the smallest, with that signature.
struct groups {
    std::int64_t ntarvek = 0;
    std::int64_t max = 0;
    std::int64_t napmax = 0;
    std::uint8_t nrscrt = 255;
    std::vector<std::uint64_t> first;
};

groups countgroups(const tallytable& table) {
    groups g;
    for (const tallytable::slot& s : table) {
        if (s.tally == 0) continue;
        ++g.ntarvek;
        const std::int64_t nrap = s.count;
        if (nrap > g.max) {
            g.max = nrap;
            g.napmax = 0;
            g.nrscrt = 255;
            g.first.clear();
        }
        if (nrap != g.max) continue;
        ++g.napmax;
        const std::uint8_t code = signaturecode(s.tally);
        if (code < g.nrscrt) {
            g.nrscrt = code;
            g.first.clear();
        }
        if (code == g.nrscrt) g.first.push_back(s.tally);
    }
    return g;
}

// Appends the members of the reported group, in the order the exchange sort leaves them,
// each followed by one space: the leader is the first number of the smallest signature's
// run that is in one of its largest groups.
void writemembers(solvers::output& out, const numbers& got, const groups& g) {
    const chunktallies& c = chunks();
    const std::vector<std::uint32_t> run = exchangeorder(got.nrs, g.nrscrt);
    std::size_t p = 0;
    std::uint64_t leader = 0;
    for (; leader == 0; ++p) {
        const std::uint64_t used = tally(got.s[run[p]], c);
        if (std::find(g.first.begin(), g.first.end(), used) != g.first.end()) leader = used;
    }
    for (--p; p < run.size(); ++p) {
        const std::int64_t nr = got.s[run[p]];
        if (tally(nr, c) != leader) continue;
        solvers::writeint(out.bytes, nr);
        out.bytes += ' ';
        solvers::spill(out);
    }
}

} // namespace

std::uint16_t signature(std::int64_t nr) {
    const std::uint64_t used = tally(nr, chunks());
    return static_cast<std::uint16_t>(digits(used) * 100 + distinctdigits(used));
}

void tarvek2(solvers::intreader& in, solvers::output& out) {
    const std::int64_t n = solvers::readint(in, 0, most, [] { return std::string("count"); });
    numbers got;
    groups g;
    {
        tallytable table(atmost(in, n));
        got = readnumbers(in, n, table);
        g = countgroups(table);
    }

    solvers::writeint(out.bytes, g.ntarvek);
    out.bytes += '\n';
    solvers::writeint(out.bytes, g.max);
    out.bytes += '\n';
    solvers::writeint(out.bytes, g.napmax);
    out.bytes += '\n';
    if (g.ntarvek > 0) writemembers(out, got, g);
}

std::string tarvek2(std::string_view input) {
    return solvers::solvetext(tarvek2, input);
}

} // namespace tarvek2
