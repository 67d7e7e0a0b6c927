#include "tarvek2.h"

#include "bigpages.h"
#include "exchangeorder.h"
#include "inpieces.h"
#include "intreader.h"
#include "tally.h"
#include "writeint.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

// The method, in three steps:
// - Reading: each number is kept with its signature and its digit tally. Two numbers are
//   in one group exactly when their tallies are equal, and a tally fixes the signature.
// - Grouping: the groups are counted by tally, which no order of the numbers changes.
//   Groups are numbered by where their leaders stand after the exchange sort, which puts
//   the signatures in rising order; so the reported group is, among the largest groups,
//   one of the smallest signature (nrscrt), and of those the one whose leader comes first
//   in the order the sort leaves that signature's numbers in.
// - Writing: the three counts, then the reported group's members in that order.

namespace tarvek2 {

namespace {

constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();

// The numbers as read, in input order: s the numbers, nrs their signatures as signature
// codes, used their digit tallies.
struct numbers {
    solvers::bigvector<std::int64_t> s;
    solvers::bigvector<std::uint8_t> nrs;
    solvers::bigvector<std::uint64_t> used;

    void resize(std::size_t n) {
        s.resize(n);
        nrs.resize(n);
        used.resize(n);
    }
};

// Reads `count` of the `n` numbers 0 .. 2^63 - 1 that follow the count, from number
// `first` on (counted from 0), into their places in `got`, making room as it goes. Throws
// solvers::badinput for a token that is not such a number, or a number missing.
void readnumbers(solvers::intreader& in, std::int64_t n, std::int64_t first, std::int64_t count,
                 numbers& got) {
    for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(first + count);
         ++i) {
        // Positions are kept in 32 bits: more numbers than that would need far more
        // memory than there is.
        if (i == std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
        if (i == got.s.size()) got.resize(std::max<std::size_t>(2 * i, 4096));
        // Plain decimal numbers, nearly all, are tallied from their digits as they are
        // read; the others from their value.
        std::uint64_t used = 0;
        const std::int64_t nr = solvers::readint(
            in, 0, most,
            [&] { return "number " + std::to_string(i + 1) + " of " + std::to_string(n); },
            [&](std::string_view digits) { used = tallydigits(digits); });
        if (used == 0) used = tally(nr);
        got.s[i] = nr;
        got.nrs[i] = signaturecode(used);
        got.used[i] = used;
    }
}

// The n numbers that follow the count.
numbers readall(solvers::intreader& in, std::int64_t n) {
    numbers got;
    solvers::readinpieces(
        in, n, [&] { got.resize(static_cast<std::size_t>(n)); },
        [&](solvers::intreader& from, std::int64_t first, std::int64_t count) {
            readnumbers(from, n, first, count, got);
        });
    got.resize(static_cast<std::size_t>(n));
    return got;
}

// The counts to report, and the tallies of the largest groups whose signature is the
// smallest among them (nrscrt, a signature code), in rising order.
struct groups {
    std::int64_t ntarvek = 0;
    std::int64_t max = 0;
    std::int64_t napmax = 0;
    std::uint8_t nrscrt = 255;
    std::vector<std::uint64_t> first;
};

// Counts into `g` one group of `nrap` numbers of tally `used`.
void tallygroup(groups& g, std::uint64_t used, std::int64_t nrap) {
    ++g.ntarvek;
    if (nrap > g.max) g = {g.ntarvek, nrap, 0, 255, {}};
    if (nrap != g.max) return;
    ++g.napmax;
    const std::uint8_t code = signaturecode(used);
    if (code < g.nrscrt) {
        g.nrscrt = code;
        g.first.clear();
    }
    if (code == g.nrscrt) g.first.push_back(used);
}

// Adds to `g` the groups of `part`, counted apart from those already in `g`.
void join(groups& g, const groups& part) {
    g.ntarvek += part.ntarvek;
    if (part.max == 0 || part.max < g.max) return;
    if (part.max > g.max) g = {g.ntarvek, part.max, 0, 255, {}};
    g.napmax += part.napmax;
    if (part.nrscrt < g.nrscrt) {
        g.nrscrt = part.nrscrt;
        g.first.clear();
    }
    if (part.nrscrt == g.nrscrt)
        g.first.insert(g.first.end(), part.first.begin(), part.first.end());
}

// Counts of tallies, by open addressing, at most a quarter full, with the slots in use
// listed. The slot is chosen by the mixed tally's bits below the first `skip`.
struct tallycount {
    struct slot {
        std::uint64_t used = 0; // 0: free (no tally is 0)
        std::int64_t count = 0;
    };
    std::vector<slot> slots = std::vector<slot>(std::size_t{1} << 10);
    std::vector<std::uint32_t> inuse;
    int skip = 0;

    void add(std::uint64_t used, std::int64_t times = 1) {
        const std::size_t mask = slots.size() - 1;
        const int shift = 64 - std::countr_zero(slots.size());
        auto at = static_cast<std::size_t>((mixed(used) << skip) >> shift);
        while (slots[at].used != 0 && slots[at].used != used) at = (at + 1) & mask;
        if (slots[at].used == 0) {
            if (4 * (inuse.size() + 1) > slots.size()) return grow(), add(used, times);
            slots[at].used = used;
            inuse.push_back(static_cast<std::uint32_t>(at));
        }
        slots[at].count += times;
    }

    // Twice the slots, the counts carried over.
    void grow() {
        std::vector<slot> old(2 * slots.size());
        old.swap(slots);
        std::vector<std::uint32_t> taken;
        taken.swap(inuse);
        for (const std::uint32_t at : taken) add(old[at].used, old[at].count);
    }

    // Counts each group into `g` and empties the table.
    void countinto(groups& g) {
        for (const std::uint32_t at : inuse) {
            tallygroup(g, slots[at].used, slots[at].count);
            slots[at] = {};
        }
        inuse.clear();
    }
};

// The groups of the numbers whose tallies are `used`, counted bucket by bucket, a bucket
// being the tallies whose mixed top bits are the same, a few thousand of them: a bucket's
// table stays in the cache, where a table of all of them would be reached at random, a
// miss of the cache for each number. The tallies are first sorted by bucket into
// `sorted`, as many words as there are tallies. On eight threads when there are many:
// each thread sorts an eighth of the tallies into its share of each bucket's place, and
// then each counts an eighth of the buckets.
groups countgroups(std::span<const std::uint64_t> used, std::span<std::uint64_t> sorted) {
    const std::size_t n = used.size();
    const std::size_t threads = n < (std::size_t{1} << 16) ? 1 : solvers::readthreads;
    const int bits = std::clamp(static_cast<int>(std::bit_width(n >> 11)), 1, 20);
    const std::size_t buckets = std::size_t{1} << bits;
    const auto bucketof = [&](std::uint64_t u) {
        return static_cast<std::size_t>(mixed(u) >> (64 - bits));
    };
    const auto mine = [&](std::size_t t) {
        return used.subspan(n * t / threads, n * (t + 1) / threads - n * t / threads);
    };
    // For each thread, how many of its tallies fall in each bucket, then where the next
    // of them goes in `sorted`.
    std::vector<std::vector<std::size_t>> next(threads, std::vector<std::size_t>(buckets, 0));
    solvers::inshares(threads, [&](std::size_t t) {
        for (const std::uint64_t u : mine(t)) ++next[t][bucketof(u)];
    });
    std::vector<std::size_t> start(buckets + 1, 0);
    for (std::size_t b = 0; b < buckets; ++b) {
        start[b + 1] = start[b];
        for (std::vector<std::size_t>& counts : next)
            start[b + 1] += std::exchange(counts[b], start[b + 1]);
    }
    solvers::inshares(threads, [&](std::size_t t) {
        for (const std::uint64_t u : mine(t)) sorted[next[t][bucketof(u)]++] = u;
    });
    std::vector<groups> parts(threads);
    solvers::inshares(threads, [&](std::size_t t) {
        tallycount table;
        table.skip = bits;
        for (std::size_t b = buckets * t / threads; b < buckets * (t + 1) / threads; ++b) {
            // A run of equal tallies, as when many numbers are in one group, counts at once.
            for (std::size_t at = start[b], same = at; at < start[b + 1]; at = same) {
                while (same < start[b + 1] && sorted[same] == sorted[at]) ++same;
                table.add(sorted[at], static_cast<std::int64_t>(same - at));
            }
            table.countinto(parts[t]);
        }
    });
    groups g;
    for (const groups& part : parts) join(g, part);
    std::sort(g.first.begin(), g.first.end());
    return g;
}

// Writes the members of the reported group, each followed by one space, in the order the
// exchange sort leaves them: its leader is the first number of signature nrscrt in that
// order whose tally is one of the largest groups', and they are the numbers of its tally
// from there on. `scratch` is working space of a word for each number.
//
// The order is written a round of 2^19 numbers at a time, on eight threads when there are
// many: each writes the members among an eighth of them into a text of its own, and the
// texts are passed on in order.
void writemembers(const numbers& got, const groups& g, std::span<std::uint64_t> scratch,
                  solvers::output& out) {
    std::span<const std::uint32_t> run = exchangeorder(got.nrs, g.nrscrt, scratch);
    while (!std::binary_search(g.first.begin(), g.first.end(), got.used[run.front()]))
        run = run.subspan(1);
    const std::uint64_t leader = got.used[run.front()];
    std::vector<std::string> texts(solvers::readthreads);
    for (std::size_t from = 0; from < run.size(); from += std::size_t{1} << 19) {
        const std::span<const std::uint32_t> round =
            run.subspan(from, std::min(run.size() - from, std::size_t{1} << 19));
        const std::size_t n = round.size(), threads = n < (1 << 16) ? 1 : texts.size();
        solvers::inshares(threads, [&](std::size_t t) {
            const std::span<const std::uint32_t> share =
                round.subspan(n * t / threads, n * (t + 1) / threads - n * t / threads);
            // Room for 19 digits and a space each.
            std::string& text = texts[t];
            text.resize(20 * share.size());
            std::size_t filled = 0;
            for (const std::uint32_t p : share) {
                if (got.used[p] != leader) continue;
                filled += solvers::writedecimal(text.data() + filled,
                                                static_cast<std::uint64_t>(got.s[p]));
                text[filled++] = ' ';
            }
            text.resize(filled);
        });
        for (std::size_t t = 0; t < threads; ++t) {
            out.bytes += texts[t];
            solvers::spill(out);
        }
    }
}

} // namespace

std::uint16_t signature(std::int64_t nr) {
    const std::uint64_t used = tally(nr);
    return static_cast<std::uint16_t>(digits(used) * 100 + distinctdigits(used));
}

void tarvek2(solvers::intreader& in, solvers::output& out) {
    const std::int64_t n = solvers::readint(in, 0, most, [] { return std::string("count"); });
    numbers got = readall(in, n);
    solvers::bigvector<std::uint64_t> scratch(got.s.size());
    const groups g = countgroups(got.used, scratch);
    for (const std::int64_t count : {g.ntarvek, g.max, g.napmax}) {
        solvers::writeint(out.bytes, count);
        out.bytes += '\n';
    }
    if (g.ntarvek == 0) return;
    writemembers(got, g, scratch, out);
}

std::string tarvek2(std::string_view input) {
    return solvers::solvetext(tarvek2, input);
}

} // namespace tarvek2
