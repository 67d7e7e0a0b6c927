#include "tarvek2.h"

#include "exchangeorder.h"
#include "groups.h"
#include "intreader.h"
#include "keybuckets.h"
#include "lanes.h"
#include "memberlanes.h"
#include "numbers.h"
#include "tally.h"
#include "writeint.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

// Every group is one digit tally, so the groups are counted by tally, and none of the
// counts depends on the order of the numbers. Groups are numbered by where
// their leaders stand after the exchange sort, which puts the signatures in rising
// order; so the reported group has the smallest signature among the largest groups, and
// only the order within that signature's run is needed to find it and write it.

namespace tarvek2 {

namespace {

constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();

// Members' numbers written one after another into a block, each in the whole words that
// writedecimal stores, or a slice of the run's at a time by writetagged, the block passed
// on to the output when full.
class memberblock {
  public:
    // Positions of the run that writetagged is given at a time.
    static constexpr std::size_t slice = 1024;

    explicit memberblock(solvers::output& out)
        : out(out), block(new char[full + 20 * slice + 64]) {}
    memberblock(const memberblock&) = delete;
    memberblock& operator=(const memberblock&) = delete;

    // Where the next number is written; until kept, the one after is written over it.
    char* next() { return block.get() + filled; }

    // Keeps the number of `length` characters just written, followed by one space.
    void keep(std::size_t length) {
        next()[length] = ' ';
        keepto(next() + length + 1);
    }

    // Keeps the numbers written from next() up to `end`.
    void keepto(const char* end) {
        filled = static_cast<std::size_t>(end - block.get());
        if (filled < full) return;
        out.bytes.append(block.get(), filled);
        filled = 0;
        solvers::spill(out);
    }

    // Passes on the numbers kept since the block was last passed on.
    void finish() {
        out.bytes.append(block.get(), filled);
        filled = 0;
    }

  private:
    static constexpr std::size_t full = std::size_t{1} << 16;
    solvers::output& out;
    std::unique_ptr<char[]> block;
    std::size_t filled = 0;
};

// Appends the members of the reported group, in the order the exchange sort leaves them,
// each followed by one space: the leader is the first number of the smallest signature's
// run that is in one of its largest groups. A number of the run whose tag can be a
// member's is written out and tallied, and kept when it is one.
void writemembers(solvers::output& out, const numbers& got, const groups& g,
                  std::span<std::uint64_t> scratch, bool lanes) {
    const std::span<const std::uint32_t> run = exchangeorder(got.nrs, g.nrscrt, scratch);
    memberblock members(out);
    // When the group is the only one of its size and signature and just its members in
    // the run have its tag, the numbers with that tag are written without a tally.
    if (g.first.size() == 1) {
        const std::uint16_t tag = tagof(g.first.front());
        std::int64_t sharing = 0;
        for (const std::uint32_t p : run) sharing += got.tags[p] == tag;
        if (sharing == g.max) {
            if (lanes)
                for (std::size_t at = 0; at < run.size(); at += memberblock::slice)
                    members.keepto(writetagged(
                        members.next(),
                        run.subspan(at, std::min(memberblock::slice, run.size() - at)), got, tag));
            else
                for (const std::uint32_t p : run)
                    if (got.tags[p] == tag)
                        members.keep(solvers::writedecimal(members.next(),
                                                           static_cast<std::uint64_t>(got.s[p])));
            members.finish();
            return;
        }
    }
    std::vector<bool> leadertag(std::size_t{1} << 16, false);
    for (const std::uint64_t key : g.first) leadertag[tagof(key)] = true;
    std::uint64_t leader = 0;
    for (const std::uint32_t p : run) {
        if (!leadertag[got.tags[p]]) continue;
        std::uint64_t used = 0;
        const std::size_t length = solvers::writedecimal(
            members.next(), static_cast<std::uint64_t>(got.s[p]),
            [&](std::uint64_t chars, unsigned count) { used += tallychars(chars, count); });
        if (leader == 0) {
            if (!std::binary_search(g.first.begin(), g.first.end(), keyof(used))) continue;
            leader = used;
            leadertag.assign(leadertag.size(), false);
            leadertag[tagof(keyof(leader))] = true;
        } else if (used != leader) {
            continue;
        }
        members.keep(length);
    }
    members.finish();
}

} // namespace

std::uint16_t signature(std::int64_t nr) {
    const std::uint64_t used = tally(nr);
    return static_cast<std::uint16_t>(digits(used) * 100 + distinctdigits(used));
}

void tarvek2(solvers::intreader& in, solvers::output& out) {
    const std::int64_t n = solvers::readint(in, 0, most, [] { return std::string("count"); });
    keybuckets keys(expected(in, n));
    const bool lanes = solvers::lanes::available();
    const numbers got = readnumbers(in, n, keys, lanes);
    const groups g = countgroups(keys);

    solvers::writeint(out.bytes, g.ntarvek);
    out.bytes += '\n';
    solvers::writeint(out.bytes, g.max);
    out.bytes += '\n';
    solvers::writeint(out.bytes, g.napmax);
    out.bytes += '\n';
    // The keys' arena, no longer needed, is the exchange order's working space.
    if (g.ntarvek > 0) writemembers(out, got, g, keys.space(), lanes);
}

std::string tarvek2(std::string_view input) {
    return solvers::solvetext(tarvek2, input);
}

} // namespace tarvek2
