// Reading whole-number tokens from a solver's input text.
//
// A token is a run of characters between white space (blank, tab, line feed, carriage
// return, vertical tab, form feed). It must be wholly one integer: an optional sign, then
// decimal digits, or octal digits after a leading 0, or hexadecimal digits after 0x or 0X.
// Anything else ("08", "0x", "12abc", "--3") is refused with its line and column, so that
// a typing slip in an input file can never turn into a plausible wrong answer.
//
// The text is either all in memory or read from a file a window at a time, so that a
// large input costs its numbers and not its text.
#pragma once

#include <cstdint>
#include <memory>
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

// An input file could not be read; `error` is the errno.
struct readfailure {
    int error;
};

// Where the rest of an input comes from: an open file and the window buffer.
struct instream {
    int fd = -1;
    std::int64_t size = -1; // of the file, when it is a regular one
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    bool ended = false;
};

// Cursor over an input text. `text` holds the bytes at hand; with `more` null it is the
// whole input and must outlive the reader, otherwise it is a window into more->buffer.
struct intreader {
    std::string_view text;
    std::size_t pos = 0;
    std::int64_t line = 1;
    std::int64_t linestart = 0; // input offset where the current line starts
    std::int64_t offset = 0;    // input offset of text[0]
    instream* more = nullptr;
};

// Moves the unread bytes to the front of the window and reads until at least `want`
// stand at hand, or the file ends. Throws readfailure.
void fillfrom(intreader& in, std::size_t want);

// True when every byte of the input is at hand.
inline bool atallbytes(const intreader& in) {
    return in.more == nullptr || in.more->ended;
}

enum class tokenstatus { ok, end, notnumber, outofrange };

// One token as read, with where it starts. `text` stays valid until the next read.
struct inttoken {
    tokenstatus status;
    std::int64_t value;
    std::string_view text;
    std::int64_t line;
    std::int64_t column;
};

// Skips white space and reads the next token; status ok only when it is an integer in
// lo..hi. Throws only readfailure.
inttoken nexttoken(intreader& in, std::int64_t lo, std::int64_t hi);

// Throws the badinput that describes why `token` was refused. `name` says which number it
// was meant to be ("number 3 of 6", "b").
[[noreturn]] void refuse(const inttoken& token, const std::string& name, std::int64_t lo,
                         std::int64_t hi);

namespace fast {

// A token this long or shorter is read by the fast path of readint when it is at hand.
inline constexpr std::size_t window = 24;

inline bool iswhite(char c) {
    return c == ' ' || static_cast<unsigned char>(c - '\t') < 5;
}

} // namespace fast

// Takes no notice of digits.
struct nodigits {
    void operator()(char) const {}
};

// Reads the next integer in lo..hi or throws badinput. `name` is called only on failure
// and returns the number's name for the message, so the common path builds no strings.
//
// Plain decimal numbers of up to 19 digits, the bulk of any input, are read here in one
// pass; everything else (octal, hexadecimal, long or bad tokens) goes through nexttoken,
// which reads the same values and gives the same refusals. When a plain decimal number is
// read that way, each of its digit characters is also passed to `digit`, in order; a
// number read otherwise passes none (a refused one may have passed some).
template <class Name, class Digit = nodigits>
std::int64_t readint(intreader& in, std::int64_t lo, std::int64_t hi, Name name,
                     Digit&& digit = Digit{}) {
    if (in.more != nullptr && in.text.size() - in.pos < 2 * fast::window) fillfrom(in, 1 << 12);
    const char* const base = in.text.data();
    const char* const end = base + in.text.size();
    const char* p = base + in.pos;
    while (p < end && fast::iswhite(*p)) {
        if (*p == '\n') {
            ++in.line;
            in.linestart = in.offset + (p - base) + 1;
        }
        ++p;
    }
    in.pos = static_cast<std::size_t>(p - base);
    if (static_cast<std::size_t>(end - p) >= fast::window || atallbytes(in)) {
        const char* q = p;
        const bool negative = q < end && *q == '-';
        q += q < end && (*q == '-' || *q == '+');
        if (q < end && static_cast<unsigned char>(*q - '1') < 9) {
            digit(*q);
            std::uint64_t magnitude = static_cast<unsigned char>(*q++ - '0');
            const char* const last = end - q > 18 ? q + 18 : end;
            unsigned value;
            while (q < last && (value = static_cast<unsigned char>(*q - '0')) < 10) {
                digit(*q);
                magnitude = magnitude * 10 + value;
                ++q;
            }
            const std::uint64_t most =
                negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
            if ((q == end || fast::iswhite(*q)) && magnitude <= most) {
                const std::int64_t value = negative ? static_cast<std::int64_t>(0 - magnitude)
                                                    : static_cast<std::int64_t>(magnitude);
                if (value >= lo && value <= hi) {
                    in.pos = static_cast<std::size_t>(q - base);
                    return value;
                }
            }
        }
    }
    const inttoken token = nexttoken(in, lo, hi);
    if (token.status != tokenstatus::ok) refuse(token, name(), lo, hi);
    return token.value;
}

// Numbers that can stand in the rest of the input at most, or 0 when that is not known:
// a bound for reserving storage ahead of a count read from the same input, so that a
// huge count alone allocates nothing.
std::size_t mostnumbers(const intreader& in);

} // namespace solvers
