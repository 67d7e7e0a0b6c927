#include "inputs.h"

#include "tarvek2.h"

#include <algorithm>
#include <random>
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
    std::vector<std::string> bases(std::max<std::size_t>(1, n / 500));
    for (auto& base : bases) base = random();
    std::vector<std::int64_t> list(n);
    for (auto& nr : list) {
        std::string digits = rng() % 2 ? random() : bases[rng() % bases.size()];
        std::shuffle(digits.begin(), digits.end(), rng);
        nr = std::stoll(digits);
    }
    return list;
}

std::string listtext(const std::vector<std::int64_t>& list) {
    std::string text = std::to_string(list.size()) + "\n";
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
    std::stable_sort(list.begin(), list.end(), [](std::int64_t x, std::int64_t y) {
        return tarvek2::signature(x) > tarvek2::signature(y);
    });
    return listtext(list);
}

std::string trolmtable(std::size_t n, std::size_t k, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    const std::size_t clusters = std::max<std::size_t>(1, n / 5);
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
