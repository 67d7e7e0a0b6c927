/*
 * Checks kuvo at three levels. Tables fix the exact output bytes and the exact refusals for chosen
 * inputs. Random and chosen ranges are then compared with a slow reference by passing both the
 * same text. Where the reference would take too long, the two inner methods, searchrange and
 * sieverange, are compared with each other, so the sieve's agreement with the reference on low
 * ranges supports what it says about the search on high ones.
 */
#include "cases.h"
#include "intreader.h"
#include "kuvo.h"
#include "randomtext.h"
#include "reference/reference.h"

#include <gtest/gtest.h>

namespace {

class KuvoOutput : public testing::TestWithParam<outputcase> {};

TEST_P(KuvoOutput, WritesExactBytes) {
    EXPECT_EQ(kuvo::kuvo(GetParam().input), GetParam().output);
}

// The output is a number with the most divisors in the range, its divisor count, and how many
// numbers reach that count: in 1 to 10 these are 6, 4 and 3, for 6, 8 and 10. 33124 is 182
// squared, or 2^2 x 7^2 x 13^2, with 3 x 3 x 3 = 27 divisors; counting the root twice would give
// 28. A range with nothing to examine gives 1000000001 0 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, KuvoOutput,
    testing::Values(outputcase{"OneToTen", "1 10", "6 4 3"},
                    outputcase{"SingleNumber", "12 12", "12 6 1"},
                    outputcase{"SquareCountsRootOnce", "33124 33124", "33124 27 1"},
                    outputcase{"One", "1 1", "1 1 1"},
                    outputcase{"EmptyRange", "10 1", "1000000001 0 0"},
                    outputcase{"AboveLargestPassedOver", "1000000001 1000000001", "1000000001 0 0"},
                    outputcase{"TopOfRange", "999999990 2147483647", "999999990 192 1"},
                    outputcase{"BelowOnePassedOver", "-5 10", "6 4 3"},
                    outputcase{"AllBelowOne", "-2147483648 0", "1000000001 0 0"},
                    outputcase{"WholeRange", "1 1000000000", "735134400 1344 4"},
                    outputcase{"OctalAndHexadecimal", "01 0xA", "6 4 3"},
                    outputcase{"RestAfterBIgnored", "1 10 rest 08", "6 4 3"}),
    casename);

class KuvoRefuses : public testing::TestWithParam<refusalcase> {};

TEST_P(KuvoRefuses, BadInput) {
    expect_refusal(kuvo::kuvo, GetParam());
}

// A missing number is placed where the text ends, so after "5\n" it is 2:1.
INSTANTIATE_TEST_SUITE_P(
    Cases, KuvoRefuses,
    testing::Values(refusalcase{"Empty", "", 1, 1, "a is missing: the file ends here"},
                    refusalcase{"OnlyA", "5\n", 2, 1, "b is missing: the file ends here"},
                    refusalcase{"BadToken", "1 12abc", 1, 3, "b: \"12abc\" is not a number"},
                    refusalcase{"DoubleSign", "--3 5", 1, 1, "a: \"--3\" is not a number"},
                    refusalcase{"BeyondThirtyTwoBits", "1\n2147483648", 2, 1,
                                "b: \"2147483648\" is out of range -2147483648 .. 2147483647"}),
    casename);

// The trial division reference costs the square root of each number, so random ranges are
// narrow, mostly low, some at the top of the range or reaching past either end.
TEST(KuvoProperty, EqualsReference) {
    std::mt19937_64 rng(21);
    for (int round = 0; round < 3000; ++round) {
        std::int64_t a, b;
        // Six rounds in ten take the low ranges; the other four kinds get one in ten each.
        const int place = static_cast<int>(rng() % 10);
        if (place < 6) {
            a = 1 + static_cast<std::int64_t>(rng() % 1000000);
            b = a + static_cast<std::int64_t>(rng() % 800);
        } else if (place == 6) {
            // Starts at most 39 below the top and runs up to 39 further, so some ranges end beyond
            // kuvo::most.
            a = kuvo::most - static_cast<std::int64_t>(rng() % 40);
            b = a + static_cast<std::int64_t>(rng() % 40);
        } else if (place == 7) {
            // Starts between -49 and 0, so the range may lie wholly below 1 or cross into the
            // positive numbers.
            a = -static_cast<std::int64_t>(rng() % 50);
            b = a + static_cast<std::int64_t>(rng() % 100);
        } else if (place == 8) {
            b = static_cast<std::int64_t>(rng() % 2000);
            // At least one more than b, so the range is always empty.
            a = b + 1 + static_cast<std::int64_t>(rng() % 5);
        } else {
            a = static_cast<std::int64_t>(rng() % 5000);
            b = a + static_cast<std::int64_t>(rng() % 3000);
        }
        // Both programs get this same text, so reading the numbers is compared along with the
        // answer.
        const std::string text =
            randomtext::token(a, rng) + randomtext::gap(rng) + randomtext::token(b, rng);
        ASSERT_EQ(kuvo::kuvo(text), reference::kuvo(text)) << text;
    }
}

// Ranges that the sieve does in several blocks, still low enough for the reference.
TEST(KuvoProperty, EqualsReferenceAcrossSieveBlocks) {
    for (const char* text : {"1 140000", "65535 200001", "123457 262145"})
        EXPECT_EQ(kuvo::kuvo(text), reference::kuvo(text)) << text;
}

// The search against the sieve on wide ranges, where the reference is too slow.
TEST(KuvoSearch, EqualsSieveOnWideRanges) {
    std::mt19937_64 rng(22);
    for (int round = 0; round < 40; ++round) {
        const std::int64_t width = 720720 + static_cast<std::int64_t>(rng() % 3000000);
        // The first ten ranges start within 1 to 100, where small numbers matter; the others start
        // anywhere that leaves room for the width. The largest start is kuvo::most - width, which
        // makes hi kuvo::most - 1.
        const std::int64_t lo = round < 10
                                    ? 1 + static_cast<std::int64_t>(rng() % 100)
                                    : 1 + static_cast<std::int64_t>(rng() % (kuvo::most - width));
        const std::int64_t hi = lo + width - 1;
        ASSERT_EQ(kuvo::searchrange(lo, hi), kuvo::sieverange(lo, hi)) << lo << " " << hi;
    }
}

TEST(KuvoSearch, EqualsSieveOnNarrowRanges) {
    std::mt19937_64 rng(23);
    for (int round = 0; round < 40; ++round) {
        // Leaves room for the widest range: at most kuvo::most - 5000 here plus 4999 below stays
        // under kuvo::most. A range can be as narrow as one number.
        const std::int64_t lo = 1 + static_cast<std::int64_t>(rng() % (kuvo::most - 5000));
        const std::int64_t hi = lo + static_cast<std::int64_t>(rng() % 5000);
        ASSERT_EQ(kuvo::searchrange(lo, hi), kuvo::sieverange(lo, hi)) << lo << " " << hi;
    }
}

} // namespace
