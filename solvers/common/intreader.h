// Reading whole-number tokens from a solver's input text.
//
// A token is a run of characters between white space (blank, tab, line feed, carriage
// return, vertical tab, form feed). It must be wholly one integer: an optional sign, then
// decimal digits, or octal digits after a leading 0, or hexadecimal digits after 0x or 0X.
// Anything else ("08", "0x", "12abc", "--3") is refused with its line and column, so that
// a typing slip in an input file can never turn into a plausible wrong answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solvers {

// Why an input was refused: 1-based line and byte column of the offending token (or of
// the end of the text when a number is missing) and a one-line description.
struct badinput {
    std::int64_t line;
    std::int64_t column;
    std::string message;
};

// Cursor over an input text. The text must outlive the reader.
struct intreader {
    std::string_view text;
    std::size_t pos = 0;
    std::int64_t line = 1;
    std::size_t linestart = 0;
};

enum class tokenstatus { ok, end, notnumber, outofrange };

// One token as read, with where it starts.
struct inttoken {
    tokenstatus status;
    std::int64_t value;
    std::string_view text;
    std::int64_t line;
    std::int64_t column;
};

// Skips white space and reads the next token; status ok only when it is an integer in
// lo..hi. Never throws.
inttoken nexttoken(intreader& in, std::int64_t lo, std::int64_t hi);

// Throws the badinput that describes why `token` was refused. `name` says which number it
// was meant to be ("number 3 of 6", "b").
[[noreturn]] void refuse(const inttoken& token, const std::string& name, std::int64_t lo,
                         std::int64_t hi);

// Reads the next integer in lo..hi or throws badinput. `name` is called only on failure
// and returns the number's name for the message, so the common path builds no strings.
template <class Name>
std::int64_t readint(intreader& in, std::int64_t lo, std::int64_t hi, Name name) {
    inttoken token = nexttoken(in, lo, hi);
    if (token.status != tokenstatus::ok) refuse(token, name(), lo, hi);
    return token.value;
}

// Numbers that can stand in the text at most: a bound for reserving storage ahead of a
// count read from the same text, so that a huge count alone allocates nothing.
inline std::size_t mostnumbers(const intreader& in) {
    return (in.text.size() - in.pos) / 2 + 1;
}

} // namespace solvers
