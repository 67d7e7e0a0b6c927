#include "kuvo.h"
#include "primes.h"

#include <algorithm>
#include <vector>

// Every number up to hi is reached from 1 by multiplying in its prime powers in order of
// increasing prime. The search walks that tree and enters a branch only when some number
// in it can have at least `target` divisors, so it finds all numbers up to hi with at
// least `target` divisors and little else. Starting from the largest count any number up
// to hi has, it lowers the target step by step until numbers of the range qualify; the
// largest count among them is then the range's, and every number with it was seen.
//
// What a branch can reach comes from best(L, j): the most divisors of any r <= L whose
// prime factors are all at least the j-th prime. Giving the largest exponents to the
// smallest primes and closing the gaps between the primes can only shrink r, so the best
// r is q_j^e1 q_j+1^e2 ... with e1 >= e2 >= ...: few enough to list per prime.

namespace kuvo {

namespace {

// The search multiplies in primes up to this bound only. A number below 2^32 has at most
// one prime factor above it, which can only double the count of a cofactor up to
// hi / smallprimes; targets above that double never need such a prime.
constexpr std::uint32_t smallprimes = 65536;

struct shapes {
    std::vector<std::int64_t> value; // increasing
    std::vector<std::int64_t> best;  // most divisors of any listed value up to this one
};

struct searcher {
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    std::vector<std::uint32_t> q;
    std::vector<shapes> tables; // for the primes whose square is at most hi
    std::int64_t target = 0;
    kuvoresult found;
    std::int64_t seen = 0; // most divisors of a number of the range seen below target

    // Lists q_j^e1 q_j+1^e2 ... up to hi with e1 >= e2 >= ... >= 1 (and 1 itself).
    void listshapes(shapes& s, std::size_t j, std::int64_t value, std::int64_t count,
                    std::int64_t maxexp) {
        s.value.push_back(value);
        s.best.push_back(count);
        if (j == q.size()) return;
        std::int64_t v = value;
        for (std::int64_t e = 1; e <= maxexp && v <= hi / q[j]; ++e) {
            v *= q[j];
            listshapes(s, j + 1, v, count * (e + 1), e);
        }
    }

    // The shapes for every prime whose square is at most hi, sorted, with running maxima.
    void buildtables() {
        for (std::size_t j = 0; j < q.size() && std::int64_t{q[j]} * q[j] <= hi; ++j) {
            shapes raw;
            listshapes(raw, j, 1, 1, 64);
            std::vector<std::size_t> order(raw.value.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::sort(order.begin(), order.end(),
                      [&](std::size_t x, std::size_t y) { return raw.value[x] < raw.value[y]; });
            shapes s;
            for (const std::size_t i : order) {
                s.value.push_back(raw.value[i]);
                s.best.push_back(std::max(raw.best[i], s.best.empty() ? 0 : s.best.back()));
            }
            tables.push_back(std::move(s));
        }
    }

    // The most divisors of any number up to `limit` whose prime factors are all at least
    // the j-th prime.
    std::int64_t best(std::int64_t limit, std::size_t j) const {
        if (limit < 1) return 0;
        if (j < tables.size()) {
            const shapes& s = tables[j];
            auto at = std::upper_bound(s.value.begin(), s.value.end(), limit);
            return s.best[static_cast<std::size_t>(at - s.value.begin()) - 1];
        }
        // No square of a prime from here on fits: one prime factor at most.
        const std::int64_t next = j < q.size() ? q[j] : std::int64_t{smallprimes};
        return limit >= next ? 2 : 1;
    }

    // Counts m, with nd divisors, among the numbers that qualify.
    void note(std::int64_t m, std::int64_t nd) {
        if (nd > found.nrdiv) {
            found = kuvoresult{m, nd, 1};
        } else if (nd == found.nrdiv) {
            ++found.contor;
            found.min = std::min(found.min, m);
        }
    }

    // Visits m (nd divisors, prime factors all below q[j]) and the numbers up to hi made
    // from it with primes from q[j] on that can have `target` divisors, up to smallprimes.
    void visit(std::int64_t m, std::int64_t nd, std::size_t j) {
        if (m >= lo) {
            if (nd >= target)
                note(m, nd);
            else
                seen = std::max(seen, nd);
        }
        const std::int64_t limit = hi / m;
        for (; j < q.size() && q[j] <= limit; ++j) {
            if (nd * best(limit, j) < target) break;
            std::int64_t power = q[j];
            for (std::int64_t e = 1;; ++e) {
                if (nd * (e + 1) * best(limit / power, j + 1) >= target)
                    visit(m * power, nd * (e + 1), j + 1);
                if (power > limit / q[j]) break;
                power *= q[j];
            }
        }
    }
};

} // namespace

kuvoresult searchrange(std::int64_t lo, std::int64_t hi) {
    searcher s;
    s.lo = lo;
    s.hi = hi;
    s.q = primesupto(smallprimes);
    s.buildtables();
    // Counts up to this could come from a prime above smallprimes; ranges whose best is
    // so low are narrow ones, which the sieve does.
    const std::int64_t unsure = 2 * s.best(hi / smallprimes, 0);
    for (s.target = s.best(hi, 0); s.target > unsure;
         s.target = std::max(s.seen, s.target - s.target / 8 - 1)) {
        s.found = kuvoresult{};
        s.seen = 0;
        s.visit(1, 1, 0);
        if (s.found.contor > 0) return s.found;
    }
    return sieverange(lo, hi);
}

} // namespace kuvo
