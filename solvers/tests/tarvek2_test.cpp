#include "cases.h"
#include "exchangeorder.h"
#include "intreader.h"
#include "randomtext.h"
#include "reference/reference.h"
#include "tally.h"
#include "tarvek2.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

class Tarvek2Output : public testing::TestWithParam<outputcase> {};

TEST_P(Tarvek2Output, WritesExactBytes) {
    EXPECT_EQ(tarvek2::tarvek2(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tarvek2Output,
    testing::Values(
        // The sort puts 12 before 21; of two groups of two the first is reported.
        outputcase{"FirstLargestGroupInSortedOrder", "6\n21 12 3 112 122 211\n", "4\n2\n2\n12 21 "},
        outputcase{"EqualNumbersBothWritten", "2 5 5", "1\n2\n1\n5 5 "},
        outputcase{"ZeroIsOneDigitZero", "4 0 10 0 100", "3\n2\n1\n0 0 "},
        outputcase{"AllDigitsEqual", "4 777 77 7 777", "3\n2\n1\n777 777 "},
        outputcase{"NoNumbers", "0", "0\n0\n0\n"},
        outputcase{"AllSingletonsReportFirstSorted", "3 5 31 4", "3\n1\n3\n5 "},
        outputcase{"OctalAndHexadecimal", "3 0x15 025 12", "1\n3\n1\n21 21 12 "},
        outputcase{"RestAfterLastNumberIgnored", "2 12 21 rest 08 0x", "1\n2\n1\n12 21 "},
        outputcase{"CarriageReturnsAreWhiteSpace", "3\r\n5\r\n5\r\n6\r\n", "2\n2\n1\n5 5 "},
        outputcase{"MoreThanTenDigits", "3 12345678901 10987654321 2147483648",
                   "2\n2\n1\n10987654321 12345678901 "},
        outputcase{"LargestNumber", "2 9223372036854775807 0x7fffffffffffffff",
                   "1\n2\n1\n9223372036854775807 9223372036854775807 "}),
    casename);

class Tarvek2Refuses : public testing::TestWithParam<refusalcase> {};

TEST_P(Tarvek2Refuses, BadInput) {
    expect_refusal(tarvek2::tarvek2, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tarvek2Refuses,
    testing::Values(
        refusalcase{"Empty", "", 1, 1, "count is missing: the file ends here"},
        refusalcase{"NegativeCount", "-3 1 2 3", 1, 1, "count: \"-3\" is negative"},
        refusalcase{"FewerNumbers", "3\n1 2\n", 3, 1,
                    "number 3 of 3 is missing: the file ends here"},
        refusalcase{"NegativeNumber", "2\n5 -5", 2, 3, "number 2 of 2: \"-5\" is negative"},
        refusalcase{"NotOctal", "2\n5 08", 2, 3, "number 2 of 2: \"08\" is not a number"},
        refusalcase{"TooLarge", "1 9223372036854775808", 1, 3,
                    "number 1 of 1: \"9223372036854775808\" is out of range 0 .. "
                    "9223372036854775807"},
        refusalcase{"HugeCountShortFile", "99999999999999 1", 1, 17,
                    "number 2 of 99999999999999 is missing: the file ends here"}),
    casename);

TEST(Tarvek2, SignatureIsDigitsAndDistinctDigits) {
    EXPECT_EQ(tarvek2::signature(0), 101);
    EXPECT_EQ(tarvek2::signature(7), 101);
    EXPECT_EQ(tarvek2::signature(100), 302);
    EXPECT_EQ(tarvek2::signature(1234567890), 1010);
    EXPECT_EQ(tarvek2::signature(9223372036854775807), 1909);
}

// Numbers are counted by the top bits of their mixed tallies and told apart by the whole
// tally: b shares the top bits and the signature with a, the leader, and is no member.
TEST(Tarvek2, NumbersWhoseKeysShareTopBitsAreToldApart) {
    std::int64_t a = 0, b = 0;
    std::map<std::uint32_t, std::int64_t> bysignatureandtag;
    std::mt19937_64 rng(1);
    for (int draw = 0; b == 0 && draw < 1000000; ++draw) {
        const auto x = static_cast<std::int64_t>(100000000000 + rng() % 900000000000);
        const std::uint64_t used = tarvek2::tally(x);
        const std::uint32_t place = std::uint32_t{tarvek2::signature(x)} << 16 |
                                    static_cast<std::uint32_t>(tarvek2::mixed(used) >> 48);
        const auto [at, fresh] = bysignatureandtag.emplace(place, x);
        if (!fresh && tarvek2::tally(at->second) != used) {
            a = at->second;
            b = x;
        }
    }
    ASSERT_NE(b, 0);
    for (const std::string& input :
         {"3 " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(a),
          "3 " + std::to_string(b) + " " + std::to_string(a) + " " + std::to_string(a)})
        EXPECT_EQ(tarvek2::tarvek2(input), reference::tarvek2(input)) << input;
}

std::vector<std::uint8_t> randomkeys(std::mt19937_64& rng, std::size_t n, unsigned distinct) {
    std::vector<std::uint8_t> keys(n);
    for (auto& key : keys) key = static_cast<std::uint8_t>(11 + 19 * (rng() % distinct));
    return keys;
}

// For every signature, the order of its entries equals the one the exchange sort leaves.
void expectsameorder(const std::vector<std::uint8_t>& keys) {
    const std::vector<std::size_t> sorted =
        reference::exchangesort(std::vector<unsigned>(keys.begin(), keys.end()));
    std::vector<std::uint8_t> signatures = keys;
    std::sort(signatures.begin(), signatures.end());
    signatures.erase(std::unique(signatures.begin(), signatures.end()), signatures.end());
    for (const std::uint8_t tracked : signatures) {
        std::vector<std::uint32_t> expected;
        for (const std::size_t index : sorted)
            if (keys[index] == tracked) expected.push_back(static_cast<std::uint32_t>(index));
        ASSERT_EQ(tarvek2::exchangeorder(keys, tracked), expected) << "signature " << +tracked;
    }
    EXPECT_TRUE(tarvek2::exchangeorder(keys, 255).empty());
}

TEST(Tarvek2ExchangeOrder, EqualsTheExchangeSort) {
    std::mt19937_64 rng(1);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t n = rng() % (round < 2000 ? 40 : 400);
        const auto keys = randomkeys(rng, n, 1 + static_cast<unsigned>(rng() % 12));
        expectsameorder(keys);
    }
}

// Falling signatures make every pass move a long chain.
TEST(Tarvek2ExchangeOrder, EqualsTheExchangeSortOnLongChains) {
    std::mt19937_64 rng(2);
    std::vector<std::uint8_t> falling(3000);
    for (std::size_t i = 0; i < falling.size(); ++i)
        falling[i] = static_cast<std::uint8_t>(200 - (i * 190 / falling.size()));
    expectsameorder(falling);
    std::vector<std::uint8_t> zigzag(3000);
    for (std::size_t i = 0; i < zigzag.size(); ++i)
        zigzag[i] = static_cast<std::uint8_t>((i % 85) * 2 + rng() % 3);
    expectsameorder(zigzag);
}

// Random lists in the shapes that matter: anagram families, duplicates, zeros (shapes 0
// and 1); numbers of one signature only (2); one big group (3); no numbers (4).
std::vector<std::int64_t> randomlist(std::mt19937_64& rng, std::int64_t largest) {
    const int shape = static_cast<int>(rng() % 5);
    const std::size_t n = shape == 4 ? 0 : rng() % 60;
    std::vector<std::string> bases;
    for (int b = 0; b < 4; ++b) {
        if (shape == 2 || shape == 3) {
            // Five digits, three distinct, no zero: every rearrangement has signature 503.
            const std::string d = {static_cast<char>('1' + b), static_cast<char>('5' + b), '9'};
            bases.push_back(std::string(3, d[0]) + d[1] + d[2]);
        } else {
            bases.push_back(std::to_string(rng() % static_cast<std::uint64_t>(largest)));
        }
    }
    if (shape == 3) bases.resize(1);
    std::vector<std::int64_t> numbers;
    for (std::size_t i = 0; i < n; ++i) {
        const int kind = static_cast<int>(rng() % (shape >= 2 ? 2 : 4));
        if (kind == 1 && !numbers.empty()) {
            numbers.push_back(numbers[rng() % numbers.size()]);
        } else if (kind <= 1) {
            std::string digits = bases[rng() % bases.size()];
            std::shuffle(digits.begin(), digits.end(), rng);
            const std::uint64_t nr = std::stoull(digits);
            numbers.push_back(nr <= static_cast<std::uint64_t>(largest)
                                  ? static_cast<std::int64_t>(nr)
                                  : std::stoll(bases[0]));
        } else if (kind == 2) {
            numbers.push_back(static_cast<std::int64_t>(rng() % 3));
        } else {
            numbers.push_back(
                static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(largest)));
        }
    }
    return numbers;
}

std::string listtext(const std::vector<std::int64_t>& numbers, std::mt19937_64& rng) {
    std::string text = randomtext::token(static_cast<std::int64_t>(numbers.size()), rng);
    for (const std::int64_t nr : numbers) text += randomtext::gap(rng) + randomtext::token(nr, rng);
    return text + (rng() % 2 ? "\n" : "");
}

TEST(Tarvek2Property, EqualsReferenceOnOldRange) {
    std::mt19937_64 rng(3);
    for (int round = 0; round < 4000; ++round) {
        const std::string text = listtext(randomlist(rng, 2147483647), rng);
        ASSERT_EQ(tarvek2::tarvek2(text), reference::tarvek2(text)) << text;
    }
}

TEST(Tarvek2Property, EqualsReferenceOnSixtyThreeBits) {
    std::mt19937_64 rng(4);
    for (int round = 0; round < 1000; ++round) {
        const std::string text = listtext(randomlist(rng, 9223372036854775807), rng);
        ASSERT_EQ(tarvek2::tarvek2(text), reference::tarvek2(text)) << text;
    }
}

TEST(Tarvek2Property, EqualsReferenceBeyondFourThousandNumbers) {
    std::mt19937_64 rng(5);
    std::vector<std::int64_t> numbers;
    for (int i = 0; i < 6000; ++i) {
        std::string digits = std::to_string(rng() % 1000000);
        std::shuffle(digits.begin(), digits.end(), rng);
        numbers.push_back(std::stoll(digits));
    }
    const std::string text = listtext(numbers, rng);
    EXPECT_EQ(tarvek2::tarvek2(text), reference::tarvek2(text));
}

std::string sorteddigits(std::int64_t nr) {
    std::string digits = std::to_string(nr);
    std::sort(digits.begin(), digits.end());
    return digits;
}

// The output for `numbers` by a plain count by sorted digits, whose leader and members are
// taken in the exchange order of their signature.
std::string countbysorteddigits(const std::vector<std::int64_t>& numbers) {
    std::map<std::string, std::int64_t> sizes;
    for (const std::int64_t nr : numbers) ++sizes[sorteddigits(nr)];
    std::int64_t max = 0, napmax = 0;
    for (const auto& [digits, size] : sizes) max = std::max(max, size);
    for (const auto& [digits, size] : sizes) napmax += size == max;
    std::vector<std::uint8_t> codes;
    for (const std::int64_t nr : numbers) {
        const int signature = tarvek2::signature(nr);
        codes.push_back(
            static_cast<std::uint8_t>((signature / 100 - 1) * 10 + signature % 100 - 1));
    }
    std::uint8_t nrscrt = 255;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (sizes[sorteddigits(numbers[i])] == max) nrscrt = std::min(nrscrt, codes[i]);
    std::string leader, out = std::to_string(sizes.size()) + "\n" + std::to_string(max) + "\n" +
                              std::to_string(napmax) + "\n";
    for (const std::uint32_t i : tarvek2::exchangeorder(codes, nrscrt)) {
        const std::string digits = sorteddigits(numbers[i]);
        if (leader.empty() && sizes[digits] == max) leader = digits;
        if (digits == leader) out += std::to_string(numbers[i]) + " ";
    }
    return out;
}

// Numbers of eighteen digits, all ten and eight more, `copies` rearrangements of each of
// `bases` different ones, in random order.
std::vector<std::int64_t> rearrangements(std::mt19937_64& rng, std::size_t bases,
                                         std::uint64_t copies) {
    std::vector<std::int64_t> numbers;
    std::set<std::string> made;
    while (made.size() < bases) {
        std::string digits = "0123456789";
        for (int more = 0; more < 8; ++more) digits += static_cast<char>('0' + rng() % 10);
        std::sort(digits.begin(), digits.end());
        if (!made.insert(digits).second) continue;
        for (std::uint64_t left = 1 + rng() % copies; left > 0; --left) {
            std::shuffle(digits.begin(), digits.end(), rng);
            std::iter_swap(digits.begin(), std::find_if(digits.begin(), digits.end(),
                                                        [](char d) { return d != '0'; }));
            numbers.push_back(std::stoll(digits));
        }
    }
    std::shuffle(numbers.begin(), numbers.end(), rng);
    return numbers;
}

// With many numbers the groups are counted in shares of the buckets and joined: here many
// groups of one signature tie for the largest, in every share, and the leader may be in
// any of them.
TEST(Tarvek2Property, EqualsACountBySortedDigits) {
    std::mt19937_64 rng(11);
    for (int round = 0; round < 3; ++round) {
        const std::vector<std::int64_t> numbers = rearrangements(rng, 20000, 8);
        EXPECT_EQ(tarvek2::tarvek2(listtext(numbers, rng)), countbysorteddigits(numbers));
    }
}

// Read from a file a window at a time, the list gives the output it gives in memory.
TEST(Tarvek2Property, ReadFromAFileAsInMemory) {
    std::mt19937_64 rng(9);
    std::vector<std::int64_t> numbers;
    for (int i = 0; i < 200000; ++i)
        numbers.push_back(static_cast<std::int64_t>(rng() % 1000 * (i % 3 == 0 ? 1 : 1000003)));
    const std::string text = listtext(numbers, rng);
    textfile file(text);
    solvers::output out;
    tarvek2::tarvek2(file.in, out);
    EXPECT_EQ(out.bytes, tarvek2::tarvek2(text));
}

// A list of 200,000 numbers, one to a line after the count: some megabytes, read in
// pieces on several threads. `count` is the count written; `number` takes the place of
// number `at` (from 1) when given, and `after` follows the list.
std::string bigtext(std::int64_t count, std::int64_t at = 0, const std::string& number = "",
                    const std::string& after = "") {
    std::mt19937_64 rng(12);
    std::string text = std::to_string(count) + "\n";
    for (std::int64_t i = 1; i <= 200000; ++i)
        text += (i == at ? number : std::to_string(rng() % 1000000000000)) + "\n";
    return text + after;
}

// What tarvek2 gives for `text`, in memory and read from a file, which must be the same:
// its output, or where and why it refuses the text.
std::string solvedboth(const std::string& text) {
    const auto solve = [](auto&& run) -> std::string {
        try {
            return run();
        } catch (const solvers::badinput& bad) {
            return std::to_string(bad.line) + ":" + std::to_string(bad.column) + ": " + bad.message;
        }
    };
    const std::string inmemory = solve([&] { return tarvek2::tarvek2(text); });
    textfile file(text);
    const std::string fromfile = solve([&] {
        solvers::output out;
        tarvek2::tarvek2(file.in, out);
        return out.bytes;
    });
    EXPECT_EQ(inmemory, fromfile);
    return inmemory;
}

// Read in pieces, a long list gives what reading it in order gives: the numbers past the
// count, good or bad, are not read, and a refusal names the number, line and column that
// reading in order stops at.
TEST(Tarvek2Pieces, AsReadInOrder) {
    const std::string whole = solvedboth(bigtext(200000));
    EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 3);
    EXPECT_EQ(solvedboth(bigtext(200000, 0, "", "7 1x -3\n")), whole);
    const std::string fewer = solvedboth(bigtext(150000));
    EXPECT_NE(fewer, whole);
    EXPECT_EQ(solvedboth(bigtext(150000, 180000, "zz")), fewer);
    EXPECT_EQ(solvedboth(bigtext(200000, 123457, "12x")),
              "123458:1: number 123457 of 200000: \"12x\" is not a number");
    EXPECT_EQ(solvedboth(bigtext(200000, 200000, "-5")),
              "200001:1: number 200000 of 200000: \"-5\" is negative");
    EXPECT_EQ(solvedboth(bigtext(200001)),
              "200002:1: number 200001 of 200001 is missing: the file ends here");
}

} // namespace
