#include "tarvek2.h"

#include "bigpages.h"
#include "exchangeorder.h"
#include "intreader.h"
#include "tally.h"
#include "writeint.h"

#include <algorithm>
#include <bit>
#include <future>
#include <limits>
#include <new>
#include <span>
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

// The digit tallies of the numbers, gathered by bucket as they are read. A tally's top
// mixed bits choose its bucket, so that each bucket holds few enough distinct tallies to
// be counted in a table that stays in the cache; a table of every distinct tally would be
// reached at random, a miss of the cache for each number. Each bucket fills blocks of one
// arena a block at a time, so that a tally is written once, into a place that stays in the
// cache until its block is full.
struct tallybuckets {
    static constexpr std::size_t block = 256;

    // For about `expected` tallies, a few thousand a bucket; more may come.
    explicit tallybuckets(std::size_t expected)
        : bits(std::clamp(static_cast<int>(std::bit_width(expected >> 11)), 1, 12)),
          next(std::size_t{1} << bits, 0), blocks(next.size()) {
        arena.reserve((expected / block + next.size() + 1) * block);
    }

    void add(std::uint64_t used) {
        const auto b = static_cast<std::size_t>(mixed(used) >> (64 - bits));
        // Blocks start at multiples of their size, so a bucket's block is full (or it has
        // none yet) exactly when its next place is such a multiple.
        if (next[b] % block == 0) {
            next[b] = arena.size();
            blocks[b].push_back(next[b]);
            arena.resize(next[b] + block);
        }
        arena[next[b]++] = used;
    }

    // Calls f on each tally of bucket b.
    template <class F> void each(std::size_t b, F f) const {
        for (const std::size_t start : blocks[b])
            for (std::size_t i = start; i < std::min(start + block, next[b]); ++i) f(arena[i]);
    }

    int bits;
    std::vector<std::size_t> next;                // per bucket: where its next tally goes
    std::vector<std::vector<std::size_t>> blocks; // per bucket: where its blocks start
    solvers::bigvector<std::uint64_t> arena;
};

// The top bits of a mixed tally: equal tallies, equal tags, and unequal ones seldom share
// one.
std::uint16_t tagof(std::uint64_t used) {
    return static_cast<std::uint16_t>(mixed(used) >> 48);
}

// The numbers as read, in input order: s the numbers, nrs their signatures as signature
// codes, tags the tags of their digit tallies; and the tallies by bucket.
struct numbers {
    solvers::bigvector<std::int64_t> s;
    solvers::bigvector<std::uint8_t> nrs;
    solvers::bigvector<std::uint16_t> tags;
    tallybuckets used;
};

// Reads the n numbers 0 .. 2^63 - 1 that follow the count. Throws solvers::badinput for
// a token that is not such a number. Storage is made ahead for no more numbers than the
// rest of the input can hold.
numbers readnumbers(solvers::intreader& in, std::int64_t n) {
    const std::size_t present = solvers::mostnumbers(in);
    const std::size_t expected =
        std::min(static_cast<std::size_t>(n), present == 0 ? std::size_t{1} << 20 : present);
    numbers got{{}, {}, {}, tallybuckets(expected)};
    got.s.reserve(expected);
    got.nrs.reserve(expected);
    got.tags.reserve(expected);
    for (std::int64_t i = 1; i <= n; ++i) {
        // Positions are kept in 32 bits: more numbers than that would need far more
        // memory than there is.
        if (static_cast<std::uint64_t>(i) > std::numeric_limits<std::uint32_t>::max())
            throw std::bad_alloc();
        // Plain decimal numbers, nearly all, are tallied from their digits as they are
        // read; the others from their value.
        std::uint64_t used = 0;
        const std::int64_t nr = solvers::readint(
            in, 0, most, [&] { return "number " + std::to_string(i) + " of " + std::to_string(n); },
            [&](std::string_view digits) { used = tallydigits(digits); });
        if (used == 0) used = tally(nr);
        got.s.push_back(nr);
        got.nrs.push_back(signaturecode(used));
        got.tags.push_back(tagof(used));
        got.used.add(used);
    }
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

// Counts of the tallies of one bucket, by open addressing, at most a quarter full, with
// the slots in use listed. The slot is chosen by the mixed tally's bits below those that
// chose the bucket.
struct bucketcount {
    struct slot {
        std::uint64_t used = 0; // 0: free (no tally is 0)
        std::int64_t count = 0;
    };
    std::vector<slot> slots = std::vector<slot>(std::size_t{1} << 10);
    std::vector<std::uint32_t> inuse;
    int skip = 0; // the bits that chose the bucket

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

// Runs work(0) .. work(shares - 1), each but the first on a thread of its own where the
// system gives one, and returns when all are done, passing on what any of them throws.
template <class Work> void inshares(std::size_t shares, const Work& work) {
    std::vector<std::future<void>> others;
    for (std::size_t share = 1; share < shares; ++share)
        others.push_back(std::async([&work, share] { work(share); }));
    work(0);
    for (std::future<void>& other : others) other.get();
}

// The groups of the numbers whose tallies are gathered in `used`, bucket by bucket: when
// they are many, in four shares of the buckets, on as many processors as there are.
groups countgroups(const tallybuckets& used) {
    const std::size_t buckets = used.next.size();
    const std::size_t shares = used.arena.size() < (std::size_t{1} << 16) ? 1 : 4;
    std::vector<groups> parts(shares);
    inshares(shares, [&](std::size_t share) {
        bucketcount table;
        table.skip = used.bits;
        for (std::size_t b = buckets * share / shares; b < buckets * (share + 1) / shares; ++b) {
            used.each(b, [&](std::uint64_t tallied) { table.add(tallied); });
            table.countinto(parts[share]);
        }
    });
    groups g;
    for (const groups& part : parts) join(g, part);
    std::sort(g.first.begin(), g.first.end());
    return g;
}

// Writes the members of the reported group, each followed by one space, in the order the
// exchange sort leaves them: its leader is the first number of signature nrscrt in that
// order whose tally is one of the largest groups'. A number whose tag can be a member's is
// tallied from its digits as they are written; none is when the group is all the numbers
// of that signature. `scratch` is working space of a word for each number.
void writemembers(const numbers& got, const groups& g, std::span<std::uint64_t> scratch,
                  solvers::output& out) {
    const std::span<const std::uint32_t> run = exchangeorder(got.nrs, g.nrscrt, scratch);
    const bool all = static_cast<std::int64_t>(run.size()) == g.max;
    std::vector<bool> leadertag(std::size_t{1} << 16, false);
    for (const std::uint64_t used : g.first) leadertag[tagof(used)] = true;
    std::uint64_t leader = 0;
    // The members are written into a block of their own, passed on when nearly full.
    std::vector<char> block(std::size_t{1} << 16);
    std::size_t filled = 0;
    for (const std::uint32_t p : run) {
        if (!all && (leader == 0 ? !leadertag[got.tags[p]] : got.tags[p] != tagof(leader)))
            continue;
        if (filled + 32 > block.size()) {
            out.bytes.append(block.data(), filled);
            filled = 0;
            solvers::spill(out);
        }
        char* const digits = block.data() + filled;
        const std::size_t length =
            solvers::writedecimal(digits, static_cast<std::uint64_t>(got.s[p]));
        if (!all) {
            const std::uint64_t used = tallydigits(std::string_view(digits, length));
            if (leader == 0 && std::binary_search(g.first.begin(), g.first.end(), used))
                leader = used;
            if (used != leader) continue;
        }
        digits[length] = ' ';
        filled += length + 1;
    }
    out.bytes.append(block.data(), filled);
}

} // namespace

std::uint16_t signature(std::int64_t nr) {
    const std::uint64_t used = tally(nr);
    return static_cast<std::uint16_t>(digits(used) * 100 + distinctdigits(used));
}

void tarvek2(solvers::intreader& in, solvers::output& out) {
    const std::int64_t n = solvers::readint(in, 0, most, [] { return std::string("count"); });
    numbers got = readnumbers(in, n);
    const groups g = countgroups(got.used);
    for (const std::int64_t count : {g.ntarvek, g.max, g.napmax}) {
        solvers::writeint(out.bytes, count);
        out.bytes += '\n';
    }
    // The tallies, no longer needed, are the exchange order's working space.
    if (g.ntarvek > 0) writemembers(got, g, got.used.arena, out);
}

std::string tarvek2(std::string_view input) {
    return solvers::solvetext(tarvek2, input);
}

} // namespace tarvek2
