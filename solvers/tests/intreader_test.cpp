/*
 * Pins down how the integer reader splits text into tokens, which values it accepts, and where and
 * how it refuses them. Tables of single tokens and messages fix the basic rules, and two short
 * tests check the caller's range and the place of each token. The last test makes large random
 * texts and reads each one from memory and from a file side by side, so the in-memory reader,
 * checked by the tables, serves as the yardstick for the windowed one.
 */
#include "intreader.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

namespace {

using solvers::tokenstatus;

// With these two as bounds the caller's range excludes nothing, so outofrange can only mean that
// the value does not fit in 64 signed bits.
constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();

struct tokencase {
    const char* text;
    tokenstatus status;
    // Compared only when the status is ok; the 0 in the rows of other statuses is a filler.
    std::int64_t value;
};

class TokenTest : public testing::TestWithParam<tokencase> {};

TEST_P(TokenTest, ReadsWholeTokenInItsBase) {
    const tokencase& c = GetParam();
    solvers::intreader in{c.text};
    const solvers::inttoken token = solvers::nexttoken(in, least, most);
    EXPECT_EQ(token.status, c.status) << c.text;
    if (c.status == tokenstatus::ok) {
        EXPECT_EQ(token.value, c.value) << c.text;
    }
}

// A leading 0 means octal, so 017 is 1 x 8 + 7 = 15 and 08 is no number, while 0 followed by 21
// sevens is 63 one bits, the largest value. A bad character outweighs overflow: 23 digits and an x
// give notnumber, but 30 digits alone give outofrange.
INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenTest,
    testing::Values(
        tokencase{"0", tokenstatus::ok, 0}, tokencase{"00", tokenstatus::ok, 0},
        tokencase{"-0", tokenstatus::ok, 0}, tokencase{"+12", tokenstatus::ok, 12},
        tokencase{"017", tokenstatus::ok, 15}, tokencase{"-017", tokenstatus::ok, -15},
        tokencase{"0x1F", tokenstatus::ok, 31}, tokencase{"0X1f", tokenstatus::ok, 31},
        tokencase{"-0x10", tokenstatus::ok, -16}, tokencase{"+0xff", tokenstatus::ok, 255},
        tokencase{"9223372036854775807", tokenstatus::ok, most},
        tokencase{"-9223372036854775808", tokenstatus::ok, least},
        tokencase{"0x7fffffffffffffff", tokenstatus::ok, most},
        tokencase{"0777777777777777777777", tokenstatus::ok, most},
        tokencase{"9223372036854775808", tokenstatus::outofrange, 0},
        tokencase{"0x8000000000000000", tokenstatus::outofrange, 0},
        tokencase{"-9223372036854775809", tokenstatus::outofrange, 0},
        tokencase{"123456789012345678901234567890", tokenstatus::outofrange, 0},
        tokencase{"08", tokenstatus::notnumber, 0}, tokencase{"019", tokenstatus::notnumber, 0},
        tokencase{"0x", tokenstatus::notnumber, 0}, tokencase{"0xg", tokenstatus::notnumber, 0},
        tokencase{"12abc", tokenstatus::notnumber, 0}, tokencase{"--3", tokenstatus::notnumber, 0},
        tokencase{"+-3", tokenstatus::notnumber, 0}, tokencase{"-", tokenstatus::notnumber, 0},
        tokencase{"0x-3", tokenstatus::notnumber, 0}, tokencase{"1,5", tokenstatus::notnumber, 0},
        tokencase{"12345678901234567890123x", tokenstatus::notnumber, 0},
        tokencase{"", tokenstatus::end, 0}, tokencase{" \t\r\n ", tokenstatus::end, 0}));

TEST(IntReader, ChecksTheCallersRange) {
    // One reader serves all three calls, so the test also shows that a refused token is consumed:
    // after -1 is refused the next call gets 5, which the inclusive upper bound lets through, and
    // then 6.
    solvers::intreader in{"-1 5 6"};
    EXPECT_EQ(solvers::nexttoken(in, 0, 5).status, tokenstatus::outofrange);
    EXPECT_EQ(solvers::nexttoken(in, 0, 5).status, tokenstatus::ok);
    EXPECT_EQ(solvers::nexttoken(in, 0, 5).status, tokenstatus::outofrange);
}

TEST(IntReader, GivesLineAndColumnOfEachToken) {
    solvers::intreader in{"  1\r\n\t22 333\n\n 4444\n"};
    const std::int64_t expected[][2] = {{1, 3}, {2, 2}, {2, 5}, {4, 2}, {5, 1}};
    for (const auto& at : expected) {
        const solvers::inttoken token = solvers::nexttoken(in, least, most);
        EXPECT_EQ(token.line, at[0]);
        EXPECT_EQ(token.column, at[1]);
    }
}

struct messagecase {
    const char* text;
    std::int64_t lo;
    std::int64_t hi;
    const char* message;
};

class MessageTest : public testing::TestWithParam<messagecase> {};

TEST_P(MessageTest, SaysWhatIsWrong) {
    const messagecase& c = GetParam();
    solvers::intreader in{c.text};
    try {
        // The function passed in supplies the name that opens each message. Reaching the next line
        // means that readint returned a value instead of throwing, which fails the test.
        solvers::readint(in, c.lo, c.hi, [] { return std::string("number 2 of 3"); });
        ADD_FAILURE() << "accepted " << c.text;
    } catch (const solvers::badinput& bad) {
        EXPECT_EQ(bad.message, c.message);
    }
}

// A negative token gets the wording "is negative" where the lower bound is 0; with -9 as the
// bound, -10 is reported as out of range. Quotes, backslashes and bytes that do not print appear
// as \x and two hex digits. The last token has 41 characters, of which 40 are shown before the
// dots.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageTest,
    testing::Values(messagecase{"", 0, 9, "number 2 of 3 is missing: the file ends here"},
                    messagecase{"08", 0, 9, "number 2 of 3: \"08\" is not a number"},
                    messagecase{"-4", 0, 9, "number 2 of 3: \"-4\" is negative"},
                    messagecase{"10", 0, 9, "number 2 of 3: \"10\" is out of range 0 .. 9"},
                    messagecase{"-10", -9, 9, "number 2 of 3: \"-10\" is out of range -9 .. 9"},
                    messagecase{"a\"\\\x01\xff", 0, 9,
                                "number 2 of 3: \"a\\x22\\x5c\\x01\\xff\" is not a number"},
                    messagecase{
                        "1234567890123456789012345678901234567890x", 0, 9,
                        "number 2 of 3: \"1234567890123456789012345678901234567890...\" is not a "
                        "number"}));

// Texts whose tokens and runs of white space straddle the reader's windows and outgrow
// them: long runs of blanks and lines, numbers with thousands of leading zeros, very long
// bad tokens, and plain numbers between them.
std::string windowtext(std::mt19937_64& rng) {
    std::string text;
    while (text.size() < 600000) {
        // Half of the draws, 4 to 7, fall to the default and give plain numbers; each of the long
        // or odd forms comes up one time in eight.
        switch (rng() % 8) {
        case 0:
            text.append(1 + rng() % 200000, rng() % 2 ? ' ' : '\n');
            break;
        case 1:
            text += std::string(1 + rng() % 300000, '0') + "17";
            // Read as octal because of its zeros, so the value is 15 however many zeros there are.
            break;
        case 2:
            text += std::string(1 + rng() % 200000, '7') + "x";
            break;
        case 3:
            text += "0x" + std::string(1 + rng() % 30, '0') + "fF";
            break;
        default:
            // The random shift of 0 to 63 bits spreads the lengths from one digit to nineteen, and
            // keeps the sign.
            text += std::to_string(static_cast<std::int64_t>(rng()) >> (rng() % 64));
            break;
        }
        // Without this blank after each piece, neighbouring pieces would run together into one
        // token.
        text += " \t\r\n"[rng() % 4];
    }
    return text;
}

// Reading from a file a window at a time gives the very tokens, values, places and
// refusals that reading the same text in memory gives, by either way of reading.
TEST(IntReaderFile, ReadsAsInMemory) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 rng(31);
    for (int round = 0; round < 6; ++round) {
        const std::string text = windowtext(rng);
        textfile file(text);
        solvers::intreader& disk = file.in;
        solvers::intreader memory{text};
        // Turns alternate between nexttoken and readint on both readers, which stay in step
        // because each turn takes one token from each. There is no limit on the count: the loop
        // ends when either kind of turn meets the end of the text.
        for (int count = 0;; ++count) {
            if (count % 2 == 0) {
                const solvers::inttoken a = solvers::nexttoken(memory, least, most);
                const solvers::inttoken b = solvers::nexttoken(disk, least, most);
                ASSERT_EQ(a.status, b.status);
                ASSERT_EQ(a.value, b.value);
                ASSERT_EQ(a.text, b.text);
                ASSERT_EQ(a.line, b.line);
                ASSERT_EQ(a.column, b.column);
                if (a.status == tokenstatus::end) break;
            } else {
                // Turns a value or a refusal, with its place and message, into one string, so that
                // a single comparison covers both outcomes.
                auto read = [](solvers::intreader& in) {
                    try {
                        return std::to_string(
                            solvers::readint(in, least, most, [] { return std::string("n"); }));
                    } catch (const solvers::badinput& bad) {
                        return std::to_string(bad.line) + ":" + std::to_string(bad.column) + ": " +
                               bad.message;
                    }
                };
                const std::string a = read(memory);
                ASSERT_EQ(a, read(disk));
                // Only the refusal for a missing number stops the loop; after a bad token, reading
                // goes on with the next one.
                if (a.find("is missing") != std::string::npos) break;
            }
        }
        EXPECT_EQ(solvers::mostnumbers(disk), solvers::mostnumbers(memory));
    }
}

} // namespace
