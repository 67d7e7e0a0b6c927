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
    std::vector<std::uint32_t> used; // the slots in use: the first `inuse`
    std::size_t inuse = 0;
    int bucketbits = 0;
    int shift = 64;

    // Empties the table, to 2^bits slots.
    void reset(int bits) {
        if (key.size() == std::size_t{1} << bits) {
            for (std::size_t u = 0; u < inuse; ++u) key[used[u]] = count[used[u]] = 0;
        } else {
            key.assign(std::size_t{1} << bits, 0);
            count.assign(key.size(), 0);
            used.assign(key.size() / 2 + 1, 0);
        }
        inuse = 0;
        shift = 64 - bits;
    }

    // The first slot of the `slots` (a power of two) of `keys` from `at` on that is free or
    // holds `k`: only passing a slot taken by another key takes a branch.
    static std::size_t slotfor(const std::uint64_t* keys, std::size_t slots, std::size_t at,
                               std::uint64_t k) {
        for (std::uint64_t there = keys[at]; (there == 0) + (there == k) == 0; there = keys[at])
            at = (at + 1) & (slots - 1);
        return at;
    }

    // A key goes into its slot; the slot found is written and listed either way, the
    // list moving on only for a new key.
    void add(std::uint64_t k, std::uint32_t times) {
        const std::size_t at = slotfor(key.data(), key.size(),
                                       static_cast<std::size_t>((k << bucketbits) >> shift), k);
        const bool fresh = key[at] == 0;
        key[at] = k;
        count[at] += times;
        used[inuse] = static_cast<std::uint32_t>(at);
        inuse += fresh;
        if (2 * inuse > key.size()) grow();
    }

    // Adds each key from `first` to `last` once, as add does, with what the loop needs of
    // the table held in locals, which its stores cannot be taken to reach.
    void addall(const std::uint64_t* first, const std::uint64_t* last) {
        while (first != last) {
            std::uint64_t* const keys = key.data();
            std::uint32_t* const counts = count.data();
            std::uint32_t* const list = used.data();
            const std::size_t slots = key.size();
            const int up = bucketbits, down = shift;
            std::size_t listed = inuse;
            for (; first != last && 2 * listed <= slots; ++first) {
                const std::uint64_t k = *first;
                const std::size_t at =
                    slotfor(keys, slots, static_cast<std::size_t>((k << up) >> down), k);
                const bool fresh = keys[at] == 0;
                keys[at] = k;
                ++counts[at];
                list[listed] = static_cast<std::uint32_t>(at);
                listed += fresh;
            }
            inuse = listed;
            if (2 * inuse > slots) grow();
        }
    }

    void grow() {
        const std::vector<std::uint64_t> oldkey = std::move(key);
        const std::vector<std::uint32_t> oldcount = std::move(count);
        const std::vector<std::uint32_t> oldused = std::move(used);
        const std::size_t oldinuse = inuse;
        key.clear();
        reset(64 - shift + 1);
        for (std::size_t u = 0; u < oldinuse; ++u) add(oldkey[oldused[u]], oldcount[oldused[u]]);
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
    // A bucket holds about a thousand distinct keys at most, so that its table of 2^12
    // slots stays at most a quarter full and in the cache, unless the input is
    // made to crowd one; the table grows if it must.
    table.reset(12);
    keys.each(
        [&](const std::uint64_t* first, const std::uint64_t* last) { table.addall(first, last); },
        [&] {
            for (std::size_t u = 0; u < table.inuse; ++u)
                tallygroup(g, table.key[table.used[u]], table.count[table.used[u]]);
            table.reset(12);
        });
    std::sort(g.first.begin(), g.first.end());
    return g;
}

} // namespace tarvek2
