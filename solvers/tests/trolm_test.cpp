#include "cases.h"
#include "codelanes.h"
#include "intreader.h"
#include "lanes.h"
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

// Codes that widen the array of first rows step by step, and in some tables spread wide
// enough to move it into the hash table; some near either end of the 64-bit codes, and
// some near both ends at once, which stand close together modulo 2^64 but are not.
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

// What reading `count` codes gives: the codes read before a refusal, if any, the refusal,
// and where the reader stands after them. With `lanes`, runs of plain codes are read
// eight at a time, as the rows are.
struct readcodes {
    std::vector<std::int64_t> codes;
    std::string refusal;
    std::int64_t at = 0, line = 0, linestart = 0;
};

readcodes readfrom(solvers::intreader& in, std::size_t count, bool lanes) {
    readcodes out;
    out.codes.assign(count, 0);
    try {
        for (std::size_t got = 0; got < count;) {
            if (lanes) got += trolm::readlanes(in, count - got, out.codes.data() + got);
            if (got == count) break;
            out.codes[got] = solvers::readint(in, std::numeric_limits<std::int64_t>::min(),
                                              std::numeric_limits<std::int64_t>::max(),
                                              [&] { return "code " + std::to_string(got + 1); });
            ++got;
        }
    } catch (const solvers::badinput& bad) {
        out.refusal =
            std::to_string(bad.line) + ":" + std::to_string(bad.column) + ": " + bad.message;
    }
    out.at = in.offset + static_cast<std::int64_t>(in.pos);
    out.line = in.line;
    out.linestart = in.linestart;
    return out;
}

// A list of `count` codes: plain ones of every length, with and without a minus, among
// the ones beside them that only the ordinary reading takes (one longer than the lanes
// read at a time); gaps of every length, a few longer than that too; and in place
// `wrong`, if it is one of them, a token to refuse.
std::string codelist(std::mt19937_64& rng, int count, int wrong) {
    static const std::string others[] = {"0",
                                         "-0",
                                         "9223372036854775807",
                                         "-9223372036854775808",
                                         "-1000000000000000000",
                                         "+5",
                                         "-07",
                                         "0x1F",
                                         "-0x10",
                                         std::string(5000, '0') + "17"};
    static const char* const bad[] = {
        "-9223372036854775809", "9223372036854775808", "-", "--1", "-08", "3-4", "-12a"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::size_t gap = rng() % 500 == 0 ? 4000 + rng() % 5000 : 1 + rng() % 70;
        text += rng() % 8 == 0 ? std::string(gap, rng() % 2 ? ' ' : '\n') : randomtext::gap(rng);
        if (i == wrong) {
            text += bad[rng() % 7];
        } else if (rng() % 16 == 0) {
            text += others[rng() % 10];
        } else {
            const std::string digits = randomtext::plaindigits(rng);
            text += (rng() % 2 ? "-" : "") + digits;
        }
    }
    return rng() % 2 ? text + "\n" : text;
}

void expectsame(const readcodes& one, const readcodes& eight, const std::string& text) {
    ASSERT_EQ(one.refusal, eight.refusal) << text;
    ASSERT_EQ(one.codes, eight.codes) << text;
    ASSERT_EQ(one.at, eight.at) << text;
    ASSERT_EQ(one.line, eight.line) << text;
    ASSERT_EQ(one.linestart, eight.linestart) << text;
}

// Runs of codes, negative ones among them, are read eight at a time to the very codes
// read one at a time, up to the last asked for wherever it stands, and leave the reader
// at the same place and line; and a bad token anywhere is refused at the same line and
// column with the same message.
TEST(TrolmLanes, ReadWhatReadingOneAtATimeReads) {
    if (!solvers::lanes::available()) GTEST_SKIP() << "no 512-bit vector instructions here";
    std::mt19937_64 rng(14);
    for (int round = 0; round < 1000; ++round) {
        const int count = static_cast<int>(rng() % 300);
        const int wrong = rng() % 3 == 0 ? static_cast<int>(rng() % (count + 1)) : -1;
        const std::string text = codelist(rng, count, wrong);
        const auto asked = static_cast<std::size_t>(rng() % 4 == 0 ? rng() % (count + 1) : count);
        solvers::intreader one{text}, eight{text};
        expectsame(readfrom(one, asked, false), readfrom(eight, asked, true), text);
    }
}

// From a file, a window at a time, the codes are the ones read one at a time from the
// text in memory.
TEST(TrolmLanes, ReadFromAFileAsInMemory) {
    if (!solvers::lanes::available()) GTEST_SKIP() << "no 512-bit vector instructions here";
    std::mt19937_64 rng(15);
    for (int round = 0; round < 4; ++round) {
        const int count = 30000;
        const std::string text = codelist(rng, count, round % 2 ? count - 1 - round : -1);
        solvers::intreader memory{text};
        textfile disk(text);
        expectsame(readfrom(memory, count, false), readfrom(disk.in, count, true),
                   "a file of " + std::to_string(text.size()) + " bytes");
    }
}

} // namespace
