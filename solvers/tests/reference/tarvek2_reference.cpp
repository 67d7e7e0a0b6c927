/*
 * Groups numbers that are rearrangements of the same digits, then writes the number of groups, the
 * largest size, how many groups have that size, and the members of the first such group. Sorting
 * by a digit signature comes first, so that a group's members lie within one run of equal
 * signatures. Each number still unmarked in luat then leads a new group and marks its matches
 * later in that run.
 */
#include "reference.h"

#include <sstream>

namespace reference {

namespace {

// The do loop runs once even for 0, which so counts as one digit 0. A negative nr would give
// negative indices.
void tallydigits(long long nr, int used[10]) {
    for (int k = 0; k < 10; ++k) used[k] = 0;
    do {
        ++used[nr % 10];
        nr /= 10;
    } while (nr != 0);
}

} // namespace

// Equal keys can change places: 2 2 1 swaps its ends and leaves the indices 2 1 0.
std::vector<std::size_t> exchangesort(const std::vector<unsigned>& nrs) {
    std::vector<unsigned> key = nrs;
    std::vector<std::size_t> index(nrs.size());
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
    for (std::size_t i = 0; i + 1 < key.size(); ++i)
        for (std::size_t j = i + 1; j < key.size(); ++j)
            if (key[i] > key[j]) {
                std::swap(key[i], key[j]);
                std::swap(index[i], index[j]);
            }
    return index;
}

std::string tarvek2(std::string_view input) {
    std::istringstream fin{std::string(input)};
    fin.unsetf(std::ios::basefield);
    std::ostringstream fout;

    long long n = 0;
    fin >> n;
    std::vector<long long> s(n + 1), tarvek(n + 1), nrap(n + 1);
    std::vector<int> nrs(n + 1), luat(n + 1);
    int used[10], used1[10];
    for (long long i = 1; i <= n; ++i) {
        fin >> s[i];
        for (int k = 0; k < 10; ++k) used[k] = 0;
        long long nr = s[i];
        int nc = 0, ncd = 0;
        do {
            used[nr % 10] = 1;
            ++nc;
            nr /= 10;
        } while (nr != 0);
        for (int k = 0; k < 10; ++k)
            if (used[k] != 0) ++ncd;
        // 100 has three digits, two of them distinct, and gets 302; ncd is at most 10, so it never
        // spills into the hundreds.
        nrs[i] = nc * 100 + ncd;
    }

    for (long long i = 1; i <= n - 1; ++i)
        for (long long j = i + 1; j <= n; ++j)
            if (nrs[i] > nrs[j]) {
                std::swap(nrs[i], nrs[j]);
                std::swap(s[i], s[j]);
            }

    long long ntarvek = 0;
    for (;;) {
        long long i = 1;
        while (i <= n && luat[i] != 0) ++i;
        if (i > n) break;
        ++ntarvek;
        tarvek[ntarvek] = s[i];
        nrap[ntarvek] = 1;
        luat[i] = 1;
        const int nrscrt = nrs[i];
        tallydigits(s[i], used);
        for (long long j = i + 1; j <= n && nrs[j] == nrscrt; ++j) {
            tallydigits(s[j], used1);
            int gasit = 1;
            for (int k = 0; k < 10; ++k)
                if (used[k] != used1[k]) gasit = 0;
            if (gasit == 1) {
                ++nrap[ntarvek];
                luat[j] = 1;
            }
        }
    }

    long long max = 0, napmax = 0, ind = 0;
    for (long long i = 1; i <= ntarvek; ++i) {
        // Only a strictly larger group moves ind, so on a tie the earliest leader in sorted order
        // is kept.
        if (nrap[i] > max) {
            max = nrap[i];
            napmax = 1;
            ind = i;
        } else if (nrap[i] == max) {
            ++napmax;
        }
    }

    fout << ntarvek << '\n' << max << '\n' << napmax << '\n';
    if (ntarvek > 0) {
        tallydigits(tarvek[ind], used);
        for (long long i = 1; i <= n; ++i) {
            tallydigits(s[i], used1);
            int gasit = 1;
            for (int k = 0; k < 10; ++k)
                if (used[k] != used1[k]) gasit = 0;
            if (gasit == 1) fout << s[i] << ' ';
        }
    }
    return fout.str();
}

} // namespace reference
