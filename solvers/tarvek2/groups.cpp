#include "groups.h"

#include "tally.h"

#include <algorithm>

// Each bucket of keys is counted in a small table of its own that stays in the cache.

namespace tarvek2 {

namespace {

// Open addressing over the keys of one bucket, at most half full; the slot is chosen by
// the key's bits just below those that chose the bucket. The slots in use are listed as
// they are taken, so that reading the counts out passes over those only.
struct bucketcount {
    std::vector<std::uint64_t> key; // 0: free (no tally is 0, so no key is)
    std::vector<std::uint32_t> count;
    std::vector<std::uint32_t> used; // the slots in use
    int bucketbits = 0;
    int shift = 64;

    // Empties the table, to 2^bits slots.
    void reset(int bits) {
        if (key.size() == std::size_t{1} << bits) {
            for (const std::uint32_t s : used) key[s] = count[s] = 0;
        } else {
            key.assign(std::size_t{1} << bits, 0);
            count.assign(key.size(), 0);
        }
        used.clear();
        shift = 64 - bits;
    }

    void add(std::uint64_t k, std::uint32_t times) {
        const std::size_t mask = key.size() - 1;
        std::size_t at = static_cast<std::size_t>((k << bucketbits) >> shift);
        while (key[at] != 0 && key[at] != k) at = (at + 1) & mask;
        if (key[at] == 0) {
            key[at] = k;
            used.push_back(static_cast<std::uint32_t>(at));
        }
        count[at] += times;
        if (2 * used.size() > key.size()) grow();
    }

    void grow() {
        const std::vector<std::uint64_t> oldkey = std::move(key);
        const std::vector<std::uint32_t> oldcount = std::move(count);
        const std::vector<std::uint32_t> oldused = std::move(used);
        key.clear();
        reset(64 - shift + 1);
        for (const std::uint32_t s : oldused) add(oldkey[s], oldcount[s]);
    }
};

void tallygroup(groups& g, std::uint64_t key, std::int64_t nrap) {
    ++g.ntarvek;
    if (nrap > g.max) {
        g.max = nrap;
        g.napmax = 0;
        g.nrscrt = 255;
        g.first.clear();
    }
    if (nrap != g.max) return;
    ++g.napmax;
    const std::uint8_t code = signaturecode(tallyof(key));
    if (code < g.nrscrt) {
        g.nrscrt = code;
        g.first.clear();
    }
    if (code == g.nrscrt) g.first.push_back(key);
}

} // namespace

groups countgroups(const keybuckets& keys) {
    groups g;
    bucketcount table;
    table.bucketbits = keys.bits();
    // A bucket holds about a thousand distinct keys at most, unless the input is made to
    // crowd one; the table grows if it must.
    table.reset(13);
    keys.each([&](std::uint64_t k) { table.add(k, 1); },
              [&] {
                  for (const std::uint32_t s : table.used)
                      tallygroup(g, table.key[s], table.count[s]);
                  table.reset(13);
              });
    std::sort(g.first.begin(), g.first.end());
    return g;
}

} // namespace tarvek2
