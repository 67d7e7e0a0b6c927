#include "cases.h"
#include "exchangeorder.h"
#include "intreader.h"
#include "keybuckets.h"
#include "lanes.h"
#include "numbers.h"
#include "randomtext.h"
#include "reference/reference.h"
#include "tally.h"
#include "tallylanes.h"
#include "tarvek2.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

// Numbers are kept by the top bits of their tallies' keys and told apart by the whole
// tally: b shares the top bits and the signature with a, the leader, and is no member.
TEST(Tarvek2, NumbersWhoseKeysShareTopBitsAreToldApart) {
    std::int64_t a = 0, b = 0;
    std::map<std::uint32_t, std::int64_t> bysignatureandtag;
    std::mt19937_64 rng(1);
    for (int draw = 0; b == 0 && draw < 1000000; ++draw) {
        const auto x = static_cast<std::int64_t>(100000000000 + rng() % 900000000000);
        const std::uint64_t used = tarvek2::tally(x);
        const std::uint32_t place =
            std::uint32_t{tarvek2::signature(x)} << 16 | tarvek2::tagof(tarvek2::keyof(used));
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

// What reading a list keeps, or where and why it refuses it.
struct kept {
    std::vector<std::int64_t> s;
    std::vector<std::uint8_t> nrs;
    std::vector<std::uint16_t> tags;
    std::vector<std::uint64_t> keys;
    std::string refusal;
};

kept readfrom(solvers::intreader& in, bool lanes) {
    kept out;
    try {
        const std::int64_t n =
            solvers::readint(in, 0, 1 << 20, [] { return std::string("count"); });
        tarvek2::keybuckets keys(tarvek2::expected(in, n));
        const tarvek2::numbers got = tarvek2::readnumbers(in, n, keys, lanes);
        for (std::size_t i = 0; i < got.s.size(); ++i) {
            out.s.push_back(got.s[i]);
            out.nrs.push_back(got.nrs[i]);
            out.tags.push_back(got.tags[i]);
        }
        keys.each([&](const std::uint64_t* first,
                      const std::uint64_t* last) { out.keys.insert(out.keys.end(), first, last); },
                  [] {});
    } catch (const solvers::badinput& bad) {
        out.refusal =
            std::to_string(bad.line) + ":" + std::to_string(bad.column) + ": " + bad.message;
    }
    return out;
}

kept readlist(const std::string& text, bool lanes) {
    solvers::intreader in{text};
    return readfrom(in, lanes);
}

void expectsame(const kept& one, const kept& eight, const std::string& text) {
    ASSERT_EQ(one.refusal, eight.refusal) << text;
    ASSERT_EQ(one.s, eight.s) << text;
    ASSERT_EQ(one.nrs, eight.nrs) << text;
    ASSERT_EQ(one.tags, eight.tags) << text;
    ASSERT_EQ(one.keys, eight.keys) << text;
}

// A token for the lanes to take or to leave: plain numbers of every length, and the ones
// beside them that only the ordinary reading takes or refuses.
std::string lanetoken(std::mt19937_64& rng, bool plain) {
    static const char* const others[] = {
        "0",
        "9223372036854775807",
        "9223372036854775808",
        "00",
        "017",
        "0x1F",
        "+5",
        "-0",
        "12345678901234567890",
        "0000000000000000000000000000000000000000000000000000000000000000000017"};
    if (plain || rng() % 16 != 0) return randomtext::plaindigits(rng);
    return others[rng() % 10];
}

// Runs of plain numbers are read eight at a time to the very same numbers, codes, tags and
// keys, in the same order, as one at a time; and a bad token anywhere among them is
// refused at the same line and column with the same message.
// A list of `count` numbers from lanetoken, plain ones only with `plain`, with gaps of
// every length and, when `wrong` is one of them, a bad token in its place.
std::string lanelist(std::mt19937_64& rng, int count, int wrong, bool plain) {
    static const char* const bad[] = {"-3", "12a", "9223372036854775808", "08", "x", "--1"};
    std::string text = std::to_string(count + static_cast<int>(rng() % 4 == 0));
    for (int i = 0; i < count; ++i) {
        // Gaps of one to a block's length, so that numbers fall across every place.
        text += rng() % 8 == 0 ? std::string(1 + rng() % 70, rng() % 2 ? ' ' : '\n')
                               : randomtext::gap(rng);
        text += i == wrong ? bad[rng() % 6] : lanetoken(rng, plain);
    }
    return rng() % 2 ? text + "\n" : text;
}

// Runs of plain numbers are read eight at a time to the very same numbers, codes, tags and
// keys, in the same order, as one at a time; and a bad token anywhere among them is
// refused at the same line and column with the same message.
TEST(Tarvek2Lanes, KeepWhatReadingOneAtATimeKeeps) {
    if (!solvers::lanes::available()) GTEST_SKIP() << "no 512-bit vector instructions here";
    std::mt19937_64 rng(11);
    for (int round = 0; round < 600; ++round) {
        const int count = static_cast<int>(rng() % 300);
        const int wrong = rng() % 3 == 0 ? static_cast<int>(rng() % (count + 1)) : -1;
        const std::string text = lanelist(rng, count, wrong, false);
        expectsame(readlist(text, false), readlist(text, true), text);
    }
}

// From a file, a window at a time, with groups of eight still pending when the window
// moves on (the runs of plain numbers are long), the numbers are the ones read one at a
// time from the text in memory.
TEST(Tarvek2Lanes, ReadFromAFileAsInMemory) {
    if (!solvers::lanes::available()) GTEST_SKIP() << "no 512-bit vector instructions here";
    std::mt19937_64 rng(12);
    for (int round = 0; round < 4; ++round) {
        const int count = 30000;
        const std::string text = lanelist(rng, count, round % 2 ? count - 1 - round : -1, true);
        textfile disk(text);
        const kept eight = readfrom(disk.in, true);
        expectsame(readlist(text, false), eight,
                   "a file of " + std::to_string(text.size()) + " bytes");
    }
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

} // namespace
