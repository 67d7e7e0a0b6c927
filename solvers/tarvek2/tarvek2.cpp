#include "tarvek2.h"

#include "bigpages.h"
#include "exchangeorder.h"
#include "intreader.h"
#include "tally.h"
#include "writeint.h"

#include <algorithm>
#include <bit>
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
          next(std::size_t{1} << bits, 0) {
        arena.reserve((expected / block + next.size() + 1) * block);
    }

    std::size_t bucketof(std::uint64_t used) const {
        return static_cast<std::size_t>(mixed(used) >> (64 - bits));
    }

    void add(std::uint64_t used) {
        const std::size_t b = bucketof(used);
        // Blocks start at multiples of their size, so a bucket's block is full (or it has
        // none yet) exactly when its next place is such a multiple.
        if (next[b] % block == 0) {
            const std::size_t start = owner.size() * block;
            arena.resize(start + block);
            owner.push_back(static_cast<std::uint32_t>(b));
            next[b] = start;
        }
        arena[next[b]++] = used;
    }

    int bits;
    std::vector<std::size_t> next;    // per bucket: where its next tally goes in the arena
    std::vector<std::uint32_t> owner; // per block handed out: its bucket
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
    // A batch of numbers at a time is kept in arrays of its own, then appended.
    constexpr std::size_t batch = 1024;
    std::int64_t s[batch];
    std::uint8_t nrs[batch];
    std::uint16_t tags[batch];
    for (std::int64_t i = 1; i <= n;) {
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(batch, n - i + 1));
        // Positions are kept in 32 bits: more numbers than that would need far more
        // memory than there is.
        if (static_cast<std::uint64_t>(i - 1) + count > std::numeric_limits<std::uint32_t>::max())
            throw std::bad_alloc();
        for (std::size_t j = 0; j < count; ++j, ++i) {
            // Plain decimal numbers, nearly all, are tallied from their digits as they are
            // read; the others from their value.
            std::uint64_t used = 0;
            const std::int64_t nr = solvers::readint(
                in, 0, most,
                [&] { return "number " + std::to_string(i) + " of " + std::to_string(n); },
                [&](std::string_view digits) { used = tallydigits(digits); });
            if (used == 0) used = tally(nr);
            s[j] = nr;
            nrs[j] = signaturecode(used);
            tags[j] = tagof(used);
            got.used.add(used);
        }
        got.s.insert(got.s.end(), s, s + count);
        got.nrs.insert(got.nrs.end(), nrs, nrs + count);
        got.tags.insert(got.tags.end(), tags, tags + count);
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

// Counts one group of `nrap` numbers of tally `used`.
void tallygroup(groups& g, std::uint64_t used, std::int64_t nrap) {
    ++g.ntarvek;
    if (nrap > g.max) {
        g.max = nrap;
        g.napmax = 0;
        g.nrscrt = 255;
        g.first.clear();
    }
    if (nrap != g.max) return;
    ++g.napmax;
    const std::uint8_t code = signaturecode(used);
    if (code < g.nrscrt) {
        g.nrscrt = code;
        g.first.clear();
    }
    if (code == g.nrscrt) g.first.push_back(used);
}

// Counts of the tallies of one bucket, by open addressing, at most a quarter full, with
// the slots in use listed. The slot is chosen by the mixed tally's bits below those that
// chose the bucket.
struct bucketcount {
    std::vector<std::uint64_t> used; // 0: free (no tally is 0)
    std::vector<std::uint32_t> count;
    std::vector<std::uint32_t> inuse; // the slots in use: the first `filled`
    std::size_t filled = 0;
    int skip = 0; // the bits that chose the bucket

    explicit bucketcount(int skip) : skip(skip) { empty(13); }

    // Empties the table, to 2^bits slots.
    void empty(int bits) {
        used.assign(std::size_t{1} << bits, 0);
        count.assign(used.size(), 0);
        inuse.assign(used.size() / 4 + 1, 0);
        filled = 0;
    }

    // Adds each tally from `first` to `last` `times` times. The loop holds what it needs
    // of the table in locals, which its stores cannot be taken to change.
    void add(const std::uint64_t* first, const std::uint64_t* last, std::uint32_t times = 1) {
        while (first != last) {
            std::uint64_t* const slots = used.data();
            std::uint32_t* const counts = count.data();
            std::uint32_t* const list = inuse.data();
            const std::size_t mask = used.size() - 1;
            const int shift = 64 - std::countr_zero(used.size()), up = skip;
            std::size_t listed = filled;
            for (; first != last && 4 * listed <= mask; ++first) {
                const std::uint64_t u = *first;
                std::size_t at = static_cast<std::size_t>((mixed(u) << up) >> shift);
                while (slots[at] != 0 && slots[at] != u) at = (at + 1) & mask;
                list[listed] = static_cast<std::uint32_t>(at);
                listed += slots[at] == 0;
                slots[at] = u;
                counts[at] += times;
            }
            filled = listed;
            if (4 * filled > mask) grow();
        }
    }

    void grow() {
        const std::vector<std::uint64_t> oldused = std::move(used);
        const std::vector<std::uint32_t> oldcount = std::move(count);
        const std::vector<std::uint32_t> oldinuse = std::move(inuse);
        const std::size_t oldfilled = filled;
        empty(std::countr_zero(oldused.size()) + 1);
        for (std::size_t i = 0; i < oldfilled; ++i)
            add(&oldused[oldinuse[i]], &oldused[oldinuse[i]] + 1, oldcount[oldinuse[i]]);
    }

    // Tallies each group counted, then empties the table.
    void countinto(groups& g) {
        for (std::size_t i = 0; i < filled; ++i) {
            tallygroup(g, used[inuse[i]], count[inuse[i]]);
            used[inuse[i]] = 0;
            count[inuse[i]] = 0;
        }
        filled = 0;
    }
};

// The groups of the numbers whose tallies are gathered in `used`, bucket by bucket.
groups countgroups(const tallybuckets& used) {
    // The blocks in order of their buckets.
    std::vector<std::uint32_t> start(used.next.size() + 1, 0);
    for (const std::uint32_t b : used.owner) ++start[b + 1];
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    std::vector<std::uint32_t> byowner(used.owner.size());
    {
        std::vector<std::uint32_t> at(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < used.owner.size(); ++i)
            byowner[at[used.owner[i]]++] = static_cast<std::uint32_t>(i);
    }
    groups g;
    bucketcount table(used.bits);
    for (std::size_t b = 0; b + 1 < start.size(); ++b) {
        for (std::uint32_t p = start[b]; p < start[b + 1]; ++p) {
            // The next block's first lines are asked for while this one is counted: the
            // blocks lie apart, and each would begin with misses.
            if (p + 1 < byowner.size())
                for (std::size_t line = 0; line < 4; ++line)
                    __builtin_prefetch(used.arena.data() + byowner[p + 1] * tallybuckets::block +
                                       8 * line);
            const std::size_t first = byowner[p] * tallybuckets::block;
            const std::size_t last = std::min(first + tallybuckets::block, used.next[b]);
            table.add(used.arena.data() + first, used.arena.data() + last);
        }
        table.countinto(g);
    }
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
