#include "cases.h"
#include "intreader.h"
#include "randomtext.h"
#include "reference/reference.h"
#include "textfile.h"
#include "trolm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

class TrolmOutput : public testing::TestWithParam<outputcase> {};

TEST_P(TrolmOutput, WritesExactBytes) {
    EXPECT_EQ(trolm::trolm(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrolmOutput,
    testing::Values(
        // Row 5 takes label 3 from row 3 and pulls label 1 into it, so the group of row 1
        // is written after that of row 2.
        outputcase{"SurvivingLabelOrdersGroups", "5 2\n1 2\n5 6\n7 9\n1 8\n7 8\n",
                   "2 \n1 3 4 5 \n"},
        outputcase{"LowestSharingRowGivesLabel", "4 2\n1 1\n2 2\n3 3\n3 1\n", "1 3 4 \n2 \n"},
        outputcase{"ChainOfRows", "3 2\n1 2\n2 3\n3 4\n", "1 2 3 \n"},
        outputcase{"NoRows", "0 3", ""}, outputcase{"NoCodesEveryRowAlone", "3 0", "1 \n2 \n3 \n"},
        outputcase{"IdenticalRowsAndRepeatedCodes", "3 2\n4 4\n9 9\n4 4", "1 3 \n2 \n"},
        outputcase{"CodeZeroIsOrdinary", "3 1\n0\n5\n0", "1 3 \n2 \n"},
        outputcase{"CodesAreWholeIntegers", "4 1\n128\n-128\n256\n0", "1 \n2 \n3 \n4 \n"},
        outputcase{"SixtyFourBitCodes", "3 1\n9223372036854775807\n-1\n0x7FFFFFFFFFFFFFFF",
                   "1 3 \n2 \n"},
        outputcase{"OctalAndHexadecimal", "2 1\n010\n0x8", "1 2 \n"},
        outputcase{"RestAfterLastCodeIgnored", "1 1 5 rest 08", "1 \n"}),
    casename);

class TrolmRefuses : public testing::TestWithParam<refusalcase> {};

TEST_P(TrolmRefuses, BadInput) {
    expect_refusal(trolm::trolm, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrolmRefuses,
    testing::Values(
        refusalcase{"Empty", "", 1, 1, "row count is missing: the file ends here"},
        refusalcase{"NegativeRowCount", "-1 2", 1, 1, "row count: \"-1\" is negative"},
        refusalcase{"NegativeCodesPerRow", "2 -2", 1, 3, "codes per row: \"-2\" is negative"},
        refusalcase{"FewerCodes", "2 2\n1 2\n3", 3, 2,
                    "code 2 of row 2 is missing: the file ends here"},
        refusalcase{"BadToken", "1 2\n1 0x", 2, 3, "code 2 of row 1: \"0x\" is not a number"},
        refusalcase{"CodeTooLarge", "1 1\n9223372036854775808", 2, 1,
                    "code 1 of row 1: \"9223372036854775808\" is out of range "
                    "-9223372036854775808 .. 9223372036854775807"},
        refusalcase{"TableTooLarge", "4294967296 4294967296", 1, 12,
                    "4294967296 rows of 4294967296 codes are more than can be held"}),
    casename);

// A random table as text. Codes come from a pool, so that rows share; shapes: no codes,
// one big group (every row holds the pool's first code), rows repeated, plain.
std::string randomtable(std::mt19937_64& rng, const std::vector<std::int64_t>& pool,
                        std::size_t maxrows, std::size_t maxk) {
    const int shape = static_cast<int>(rng() % 6);
    const std::size_t n = rng() % (maxrows + 1);
    const std::size_t k = shape == 0 ? 0 : 1 + rng() % maxk;
    const std::size_t used = 1 + rng() % pool.size();
    std::vector<std::vector<std::int64_t>> rows;
    for (std::size_t i = 0; i < n; ++i) {
        if (shape == 2 && !rows.empty() && rng() % 3 == 0) {
            rows.push_back(rows[rng() % rows.size()]);
            continue;
        }
        std::vector<std::int64_t> row(k);
        for (auto& code : row) code = pool[rng() % used];
        if (shape == 1) row[rng() % k] = pool[0];
        rows.push_back(row);
    }
    std::string text = randomtext::token(static_cast<std::int64_t>(n), rng) + randomtext::gap(rng) +
                       randomtext::token(static_cast<std::int64_t>(k), rng);
    for (const auto& row : rows)
        for (const std::int64_t code : row)
            text += randomtext::gap(rng) + randomtext::token(code, rng);
    return text;
}

TEST(TrolmProperty, EqualsReferenceOnOldCodes) {
    std::mt19937_64 rng(11);
    std::vector<std::int64_t> pool;
    for (std::int64_t code = 0; code <= 127; ++code) pool.push_back(code);
    for (int round = 0; round < 4000; ++round) {
        std::shuffle(pool.begin(), pool.end(), rng);
        const bool big = round % 20 == 0;
        const std::string text = randomtable(rng, pool, big ? 150 : 30, big ? 100 : 5);
        ASSERT_EQ(trolm::trolm(text), reference::trolm(text)) << text;
    }
}

TEST(TrolmProperty, EqualsReferenceOnSixtyFourBitCodesAndMoreRows) {
    std::mt19937_64 rng(12);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::int64_t> pool(1 + rng() % 2000);
        for (auto& code : pool) code = static_cast<std::int64_t>(rng());
        const std::string text = randomtable(rng, pool, 400, 4);
        ASSERT_EQ(trolm::trolm(text), reference::trolm(text)) << text;
    }
}

// Codes in clusters of every spacing, some near either end of the 64-bit codes, and some
// near both ends at once, which stand close together modulo 2^64 but are not.
TEST(TrolmProperty, EqualsReferenceWhileCodesSpread) {
    std::mt19937_64 rng(13);
    const std::int64_t least = std::numeric_limits<std::int64_t>::min();
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    const std::int64_t bases[] = {0, -5000, least, least + 777, most, most - 100000};
    const std::int64_t steps[] = {1, 2, 3, 97, 5000};
    for (int round = 0; round < 400; ++round) {
        const __int128 base = bases[rng() % 6];
        const __int128 step = steps[rng() % 5];
        std::vector<std::int64_t> pool(1 + rng() % 600);
        for (auto& code : pool) {
            const __int128 offset = step * static_cast<__int128>(rng() % 2000);
            const __int128 c = round % 8 == 7 ? (rng() % 2 == 0 ? most - offset : least + offset)
                               : base > 0     ? base - offset
                                              : base + offset;
            code = static_cast<std::int64_t>(std::clamp<__int128>(c, least, most));
        }
        const std::string text = randomtable(rng, pool, 200, 4);
        ASSERT_EQ(trolm::trolm(text), reference::trolm(text)) << text;
    }
}

// Read a window at a time, from a file whose size the reader is told or not (as from a
// pipe), a table gives the output it gives in memory: codes close together, kept in the
// array of first rows, and codes spread wide, kept in the hash table.
TEST(TrolmProperty, ReadFromAFileOrAPipeAsInMemory) {
    std::mt19937_64 rng(17);
    for (const std::uint64_t spread : {std::uint64_t{3000}, std::uint64_t{3000},
                                       std::uint64_t{1} << 40, std::uint64_t{1} << 40}) {
        std::vector<std::int64_t> pool(20000);
        for (auto& code : pool) code = static_cast<std::int64_t>(rng() % spread);
        const std::string text = randomtable(rng, pool, 30000, 5);
        const std::string expected = trolm::trolm(text);
        for (const bool sized : {true, false}) {
            textfile file(text, sized);
            solvers::output out;
            trolm::trolm(file.in, out);
            EXPECT_EQ(out.bytes, expected) << "spread " << spread << (sized ? "" : ", no size");
        }
    }
}

// A table of 100,000 rows of three codes of six digits, one row to a line after the
// counts: some megabytes, read in pieces on several threads. `rows` is the row count
// written; `code` takes the place of the second code of row `at` when given, and `after`
// follows the table.
std::string bigtable(std::int64_t rows, std::int64_t at = 0, const std::string& code = "",
                     const std::string& after = "") {
    std::mt19937_64 rng(18);
    std::string text = std::to_string(rows) + " 3\n";
    for (std::int64_t i = 1; i <= 100000; ++i) {
        const auto draw = [&] { return std::to_string(100000 + rng() % 900000); };
        const std::string first = draw(), second = draw();
        text += first + " " + (i == at ? code : second) + " " + draw() + "\n";
    }
    return text + after;
}

// What trolm gives for `text`: its output, or where and why it refuses the text.
std::string solved(const std::string& text) {
    try {
        return trolm::trolm(text);
    } catch (const solvers::badinput& bad) {
        return std::to_string(bad.line) + ":" + std::to_string(bad.column) + ": " + bad.message;
    }
}

// Read in pieces, a long table gives what reading it in order gives: the codes past the
// counts, good or bad, are not read, and a refusal names the code, row, line and column
// that reading in order stops at.
TEST(TrolmPieces, AsReadInOrder) {
    const std::string whole = solved(bigtable(100000));
    EXPECT_GT(std::count(whole.begin(), whole.end(), '\n'), 1000);
    EXPECT_EQ(solved(bigtable(100000, 0, "", "7 1x -3\n")), whole);
    EXPECT_EQ(solved(bigtable(60000, 80000, "zz")), solved(bigtable(60000)));
    EXPECT_EQ(solved(bigtable(100000, 76543, "12x")),
              "76544:8: code 2 of row 76543: \"12x\" is not a number");
    EXPECT_EQ(solved(bigtable(100001)),
              "100002:1: code 1 of row 100001 is missing: the file ends here");
}

} // namespace
