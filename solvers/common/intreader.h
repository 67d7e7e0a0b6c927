// Reading whole-number tokens from a solver's input text.
//
// A token is a run of characters between white space (blank, tab, line feed, carriage
// return, vertical tab, form feed). It must be wholly one integer: an optional sign, then
// decimal digits, or octal digits after a leading 0, or hexadecimal digits after 0x or 0X.
// Anything else ("08", "0x", "12abc", "--3") is refused with its line and column, so that
// a typing slip in an input file can never turn into a plausible wrong answer.
//
// The text is either all in memory or read from a file a window at a time, so that a
// large input costs its numbers and not its text. A token is judged byte by byte as it is
// read and never held whole: one that cannot be a number is refused at the first byte that
// cannot continue it, however long it runs on.
#pragma once

#include <bit>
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
    std::int64_t at = -1;   // where in the file the next read starts; -1: the file's own offset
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

// Skips white space; returns the input offset of the next token, or of the input's end.
std::int64_t skipwhite(intreader& in);

enum class tokenstatus { ok, end, notnumber, outofrange };

// One token as read, with where it starts, and its first bytes for a refusal to show
// (up to `shownbytes` of them; one more tells that there are more).
struct inttoken {
    tokenstatus status;
    std::int64_t value;
    std::string text;
    std::int64_t line;
    std::int64_t column;
};

inline constexpr std::size_t shownbytes = 40;

// Skips white space and reads the next token; status ok only when it is an integer in
// lo..hi. A token that is not a number is left as soon as that is plain and its first
// bytes are kept, so the reader may stand within it afterwards. Throws only readfailure.
inttoken nexttoken(intreader& in, std::int64_t lo, std::int64_t hi);

// Throws the badinput that describes why `token` was refused. `name` says which number it
// was meant to be ("number 3 of 6", "b").
[[noreturn]] void refuse(const inttoken& token, const std::string& name, std::int64_t lo,
                         std::int64_t hi);

namespace fast {

// A token this long or shorter is read by the fast path of readint when it is at hand.
inline constexpr std::size_t window = 26;

// Blank, tab, line feed, vertical tab, form feed and carriage return.
inline bool iswhite(char c) {
    return c == ' ' || static_cast<unsigned char>(c - '\t') < 5;
}

// The run of decimal digits at `at`, whose first is a digit and which has at least 20
// bytes to be read: its length, 20 when it has 20 or more, and its value in `magnitude`
// when shorter.
inline unsigned decimal(const char* at, std::uint64_t& magnitude) {
    magnitude = 0;
    unsigned count = 0;
    for (; count < 20 && static_cast<unsigned char>(at[count] - '0') < 10; ++count)
        magnitude = magnitude * 10 + static_cast<unsigned>(at[count] - '0');
    return count;
}

} // namespace fast

// Takes no notice of digits.
struct nodigits {
    void operator()(std::string_view) const {}
};

// Reads the next integer in lo..hi or throws badinput. `name` is called only on failure
// and returns the number's name for the message, so the common path builds no strings.
//
// Plain decimal numbers of up to 19 digits, the bulk of any input, are read here, digit by
// digit; everything else (octal, hexadecimal, long or bad tokens, and numbers
// at the very end of the input) goes through nexttoken, which reads the same values and
// gives the same refusals. When a number is read here, its digits are also passed to
// `digits` as one string; a number read otherwise passes none.
template <class Name, class Digits = nodigits>
std::int64_t readint(intreader& in, std::int64_t lo, std::int64_t hi, Name name,
                     Digits&& digits = Digits{}) {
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
    if (static_cast<std::size_t>(end - p) >= fast::window) {
        const char* q = p;
        const bool negative = *q == '-';
        q += *q == '-' || *q == '+';
        std::uint64_t magnitude;
        const unsigned count =
            static_cast<unsigned char>(*q - '1') < 9 ? fast::decimal(q, magnitude) : 20;
        const std::uint64_t most = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
        if (count < 20 && fast::iswhite(q[count]) && magnitude <= most) {
            const std::int64_t value = negative ? static_cast<std::int64_t>(0 - magnitude)
                                                : static_cast<std::int64_t>(magnitude);
            if (value >= lo && value <= hi) {
                digits(std::string_view(q, count));
                in.pos = static_cast<std::size_t>(q + count - base);
                return value;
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
