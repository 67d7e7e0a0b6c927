/*
 * Builds input text in memory: a list is a count followed by its numbers, a table is its row and
 * column counts followed by rows of codes, and a range is two numbers on one line. The list and
 * table functions choose the values and leave the layout to one shared formatter per shape, save
 * the clustered table, which writes its codes as it draws them. A seeded function starts its own
 * generator, so calls share no state, but adding or reordering draws changes the text a seed
 * gives.
 */
#include "inputs.h"

#include "tarvek2.h"

#include <algorithm>
#include <random>
#include <unordered_set>
#include <vector>

namespace benchinputs {

namespace {

std::vector<std::int64_t> numbers(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    auto random = [&] {
        // Nineteen digits without a 9 stay below 2^63 however they are rearranged.
        std::string digits(1 + rng() % 19, '0');
        const std::uint64_t kinds = digits.size() == 19 ? 9 : 10;
        for (char& d : digits) d = static_cast<char>('0' + rng() % kinds);
        return digits;
    };
    // Roughly half the numbers come from these bases, about 250 to a base: 50000 numbers have 100
    // bases.
    std::vector<std::string> bases(std::max<std::size_t>(1, n / 500));
    for (auto& base : bases) base = random();
    std::vector<std::int64_t> list(n);
    for (auto& nr : list) {
        // The base is copied, so the shuffle leaves it intact for later numbers. Leading zeros
        // vanish in the conversion: 0420 becomes 420.
        std::string digits = rng() % 2 ? random() : bases[rng() % bases.size()];
        std::shuffle(digits.begin(), digits.end(), rng);
        nr = std::stoll(digits);
    }
    return list;
}

std::string listtext(const std::vector<std::int64_t>& list) {
    std::string text = std::to_string(list.size()) + "\n";
    // Ten numbers go on a line; a list of 12 ends in a space, not a line break.
    for (std::size_t i = 0; i < list.size(); ++i)
        text += std::to_string(list[i]) + (i % 10 == 9 ? "\n" : " ");
    return text;
}

} // namespace

std::string tarvek2list(std::size_t n, std::uint64_t seed) {
    return listtext(numbers(n, seed));
}

std::string tarvek2falling(std::size_t n, std::uint64_t seed) {
    std::vector<std::int64_t> list = numbers(n, seed);
    // The sort is stable, so numbers of equal signature keep the order they were drawn in.
    std::stable_sort(list.begin(), list.end(), [](std::int64_t x, std::int64_t y) {
        return tarvek2::signature(x) > tarvek2::signature(y);
    });
    return listtext(list);
}

std::string tarvek2even(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<std::int64_t> list(n);
    // The shift clears the top bit, so the cast cannot give a negative number.
    for (auto& nr : list) nr = static_cast<std::int64_t>(rng() >> 1);
    return listtext(list);
}

std::string tarvek2onegroup(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    // No 0, so that no rearrangement is shorter, and no 9, so that none passes 2^63.
    std::string digits = "1122334455667788123";
    std::vector<std::int64_t> list(n);
    for (auto& nr : list) {
        std::shuffle(digits.begin(), digits.end(), rng);
        nr = std::stoll(digits);
    }
    return listtext(list);
}

std::string tarvek2allgroups(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::unordered_set<std::string> made;
    std::vector<std::int64_t> list;
    // There are C(28, 9) = 6906900 different collections of 19 digits, so n must stay below that
    // or the loop never ends.
    while (list.size() < n) {
        std::string digits(19, '0');
        for (char& d : digits) d = static_cast<char>('0' + rng() % 10);
        std::string sorted = digits;
        std::sort(sorted.begin(), sorted.end());
        // A first digit of 1 .. 8 keeps all 19 digits and stays below 2^63.
        const auto lead =
            std::find_if(digits.begin(), digits.end(), [](char d) { return d >= '1' && d <= '8'; });
        // The sorted digits identify the collection, and the swap below does not change them:
        // 0950... becomes 5900... A draw of nothing but 0 and 9 has no usable lead and is made
        // again.
        if (lead == digits.end() || !made.insert(sorted).second) continue;
        std::iter_swap(digits.begin(), lead);
        list.push_back(std::stoll(digits));
    }
    return listtext(list);
}

namespace {

std::string tabletext(std::size_t n, std::size_t k, const std::vector<std::int64_t>& codes) {
    std::string text = std::to_string(n) + " " + std::to_string(k) + "\n";
    // The codes lie row by row; with k = 20 the line breaks follow positions 19, 39 and so on.
    for (std::size_t at = 0; at < codes.size(); ++at) {
        text += std::to_string(codes[at]);
        text += at % k + 1 == k ? '\n' : ' ';
    }
    return text;
}

} // namespace

std::string trolmeven(std::size_t n, std::size_t k, std::int64_t below, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<std::int64_t> codes(n * k);
    for (auto& code : codes)
        code = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(below));
    return tabletext(n, k, codes);
}

std::string trolmchain(std::size_t n, std::size_t k) {
    std::vector<std::int64_t> codes;
    // A row's own codes start above n, the chain's highest code. With n = 3 and k = 4, row 0 is 0
    // 1 6 7 and row 1 is 1 2 10 11. k must be at least 2, since both chain codes are added
    // regardless.
    const auto own = static_cast<std::int64_t>(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        codes.push_back(static_cast<std::int64_t>(i));
        codes.push_back(static_cast<std::int64_t>(i + 1));
        for (std::size_t j = 2; j < k; ++j)
            codes.push_back(own + static_cast<std::int64_t>(i * k + j));
    }
    return tabletext(n, k, codes);
}

std::string trolmnoshared(std::size_t n, std::size_t k, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<std::int64_t> codes(n * k);
    for (std::size_t at = 0; at < codes.size(); ++at) codes[at] = static_cast<std::int64_t>(at);
    std::shuffle(codes.begin(), codes.end(), rng);
    return tabletext(n, k, codes);
}

std::string trolmrepeated(std::size_t n, std::size_t k, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    // About four rows share a code; the minimum of 1 keeps the remainder defined when n is below
    // 4.
    const std::size_t pool = std::max<std::size_t>(1, n / 4);
    std::vector<std::int64_t> codes;
    for (std::size_t i = 0; i < n; ++i)
        codes.insert(codes.end(), k, static_cast<std::int64_t>(rng() % pool) * 7919);
    return tabletext(n, k, codes);
}

std::string trolmtable(std::size_t n, std::size_t k, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    const std::size_t clusters = std::max<std::size_t>(1, n / 5);
    // A cluster is 4k codes stored together: with k = 20, cluster 3 is codes[240] to codes[319].
    // Rows draw with replacement, so a code can occur twice in one row.
    const std::size_t size = 4 * k;
    std::vector<std::int64_t> codes(clusters * size);
    for (auto& code : codes) code = static_cast<std::int64_t>(rng());
    std::string text = std::to_string(n) + " " + std::to_string(k) + "\n";
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t cluster = rng() % clusters;
        for (std::size_t j = 0; j < k; ++j) {
            const std::size_t from = rng() % 100 == 0 ? rng() % clusters : cluster;
            text += std::to_string(codes[from * size + rng() % size]);
            text += j + 1 == k ? '\n' : ' ';
        }
    }
    return text;
}

std::string kuvorange(std::int64_t a, std::int64_t b) {
    return std::to_string(a) + " " + std::to_string(b) + "\n";
}

} // namespace benchinputs
