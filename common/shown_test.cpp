// Outside text as a one-line message shows it: quoted, escaped and cut short.
#include "shown.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

std::string repeat(std::string_view part, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += part;
    return s;
}

// Adds the quote marks only. The cases spell out their escapes by hand, so the expected text does
// not depend on the code under test.
std::string in(char quote, std::string_view inner) {
    return quote + std::string(inner) + quote;
}

// The cases around 80 bytes fix the order of cutting and escaping: after 79 plain bytes, \x01 is
// the 80th and is escaped whole, while \x02 only brings the dots.
TEST(ShownText, IsQuotedEscapedAndCutShort) {
    const struct {
        // A std::string, since one case holds a zero byte, which a plain C string would end at.
        std::string text;
        std::size_t longest;
        char quote;
        std::string shown;
    } cases[] = {
        {"", 80, '"', in('"', "")},
        {"move 1", 80, '"', in('"', "move 1")},
        {"a\"b\\c'", 80, '"', in('"', "a\\x22b\\x5cc'")},
        {"\x1b[2J\t\x7f\x80\xff", 80, '"', in('"', "\\x1b[2J\\x09\\x7f\\x80\\xff")},
        {"a\0b"s, 80, '"', in('"', "a\\x00b")},
        {repeat("x", 80), 80, '"', in('"', repeat("x", 80))},
        {repeat("x", 81), 80, '"', in('"', repeat("x", 80) + "...")},
        {repeat("x", 79) + "\x01\x02", 80, '"', in('"', repeat("x", 79) + "\\x01...")},
        {repeat("\x1b", 1 << 20), 80, '"', in('"', repeat("\\x1b", 80) + "...")},
        // Between single quotes, the single quote is the one written \xHH.
        {"--a'b\"c\\", 80, '\'', in('\'', "--a\\x27b\"c\\x5c")},
        {"--\x1b[31m", 80, '\'', in('\'', "--\\x1b[31m")},
        {"abcdef", 3, '\'', in('\'', "abc...")},
        {"abc", 3, '\'', in('\'', "abc")},
        {"abc", 0, '"', in('"', "...")},
    };
    // A failure also prints the expected text, which tells which row of the table it was.
    for (const auto& c : cases)
        EXPECT_EQ(shown_text(c.text, c.longest, c.quote), c.shown) << c.shown;
}

} // namespace
