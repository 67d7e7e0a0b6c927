#include "intreader.h"

#include "shown.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace solvers {

namespace {

// Value of a digit character in any base up to 16; 99 for anything else.
unsigned digitvalue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return 99;
}

bool hasmore(const intreader& in) {
    return !atallbytes(in);
}

// A number read a byte at a time: an optional sign, then "0x" or "0X" and hexadecimal
// digits, or a leading 0 and octal digits, or decimal digits. Its digits are all checked
// before its size, so "99999999999999999999x" is not a number rather than too large.
struct numberprefix {
    enum stage { start, signed_, zero, hexmark, digits } at = start;
    bool negative = false;
    unsigned base = 10;
    std::uint64_t magnitude = 0;
    bool toolarge = false;

    // Takes the next byte of the token; false when no number goes on this way.
    bool take(char c) {
        if (at == start && (c == '+' || c == '-')) {
            negative = c == '-';
            at = signed_;
            return true;
        }
        if (at <= signed_ && c == '0') {
            base = 8;
            at = zero;
            return true;
        }
        if (at == zero && (c == 'x' || c == 'X')) {
            base = 16;
            at = hexmark;
            return true;
        }
        const unsigned digit = digitvalue(c);
        if (digit >= base) return false;
        at = digits;
        toolarge |= __builtin_mul_overflow(magnitude, std::uint64_t{base}, &magnitude);
        toolarge |= __builtin_add_overflow(magnitude, digit, &magnitude);
        return true;
    }

    // Whether what was taken is a whole number.
    bool whole() const { return at == zero || at == digits; }
};

// The status and value of a token whose bytes were all taken by `number`.
void judge(inttoken& token, const numberprefix& number, std::int64_t lo, std::int64_t hi) {
    const std::uint64_t most =
        number.negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (number.toolarge || number.magnitude > most) {
        token.status = tokenstatus::outofrange;
        token.value = number.negative ? std::numeric_limits<std::int64_t>::min()
                                      : std::numeric_limits<std::int64_t>::max();
        return;
    }
    token.value = number.negative ? static_cast<std::int64_t>(0 - number.magnitude)
                                  : static_cast<std::int64_t>(number.magnitude);
    token.status = token.value < lo || token.value > hi ? tokenstatus::outofrange : tokenstatus::ok;
}

// The token as it can be shown on one line: bytes outside printable ASCII escaped, long
// tokens cut short.
std::string showtoken(std::string_view text) {
    return shown_text(text, shownbytes, '"');
}

} // namespace

void fillfrom(intreader& in, std::size_t want) {
    instream& from = *in.more;
    const std::size_t left = in.text.size() - in.pos;
    if (from.ended || left >= want) return;
    if (want > from.capacity) {
        const std::size_t capacity = std::max({want, 2 * from.capacity, std::size_t{1} << 17});
        std::unique_ptr<char[]> bigger(new char[capacity]);
        if (left > 0) std::memcpy(bigger.get(), in.text.data() + in.pos, left);
        from.buffer = std::move(bigger);
        from.capacity = capacity;
    } else if (left > 0) {
        std::memmove(from.buffer.get(), in.text.data() + in.pos, left);
    }
    in.offset += static_cast<std::int64_t>(in.pos);
    in.pos = 0;
    std::size_t have = left;
    while (have < want && !from.ended) {
        char* const into = from.buffer.get() + have;
        const std::size_t room = from.capacity - have;
        const ssize_t got =
            from.at < 0 ? ::read(from.fd, into, room) : ::pread(from.fd, into, room, from.at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw readfailure{errno};
        if (from.at >= 0) from.at += got;
        if (got == 0) from.ended = true;
        have += static_cast<std::size_t>(got);
    }
    in.text = std::string_view(from.buffer.get(), have);
}

std::int64_t skipwhite(intreader& in) {
    for (;;) {
        while (in.pos < in.text.size() && fast::iswhite(in.text[in.pos])) {
            if (in.text[in.pos] == '\n') {
                ++in.line;
                in.linestart = in.offset + static_cast<std::int64_t>(in.pos) + 1;
            }
            ++in.pos;
        }
        if (in.pos < in.text.size() || !hasmore(in))
            return in.offset + static_cast<std::int64_t>(in.pos);
        fillfrom(in, 1);
    }
}

std::size_t mostnumbers(const intreader& in) {
    const std::size_t here = in.text.size() - in.pos;
    if (atallbytes(in)) return here / 2 + 1;
    if (in.more->size < 0) return 0;
    const std::int64_t read = in.offset + static_cast<std::int64_t>(in.text.size());
    return (here + static_cast<std::size_t>(std::max<std::int64_t>(0, in.more->size - read))) / 2 +
           1;
}

inttoken nexttoken(intreader& in, std::int64_t lo, std::int64_t hi) {
    skipwhite(in);
    inttoken token{tokenstatus::end,
                   0,
                   {},
                   in.line,
                   in.offset + static_cast<std::int64_t>(in.pos) - in.linestart + 1};
    numberprefix number;
    bool fits = true; // every byte so far can be part of a number
    for (;;) {
        if (in.pos == in.text.size()) {
            if (!hasmore(in)) break;
            fillfrom(in, 1);
            continue;
        }
        const char c = in.text[in.pos];
        if (fast::iswhite(c) || (!fits && token.text.size() > shownbytes)) break;
        if (token.text.size() <= shownbytes) token.text += c;
        ++in.pos;
        fits = fits && number.take(c);
    }
    if (token.text.empty()) return token;
    token.status = tokenstatus::notnumber;
    if (fits && number.whole()) judge(token, number, lo, hi);
    return token;
}

void refuse(const inttoken& token, const std::string& name, std::int64_t lo, std::int64_t hi) {
    std::string message;
    if (token.status == tokenstatus::end)
        message = name + " is missing: the file ends here";
    else if (token.status == tokenstatus::notnumber)
        message = name + ": " + showtoken(token.text) + " is not a number";
    else if (lo == 0 && token.value < 0)
        message = name + ": " + showtoken(token.text) + " is negative";
    else
        message = name + ": " + showtoken(token.text) + " is out of range " + std::to_string(lo) +
                  " .. " + std::to_string(hi);
    throw badinput{token.line, token.column, message};
}

} // namespace solvers
