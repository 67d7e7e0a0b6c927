#include "intreader.h"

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

void skipblanks(intreader& in) {
    for (;;) {
        while (in.pos < in.text.size() && fast::iswhite(in.text[in.pos])) {
            if (in.text[in.pos] == '\n') {
                ++in.line;
                in.linestart = in.offset + static_cast<std::int64_t>(in.pos) + 1;
            }
            ++in.pos;
        }
        if (in.pos < in.text.size() || !hasmore(in)) return;
        fillfrom(in, 1);
    }
}

// Value of a whole token, or notnumber / outofrange. The digits are all checked before
// the size, so "99999999999999999999x" is not a number rather than too large.
inttoken parse(std::string_view text, std::int64_t lo, std::int64_t hi) {
    inttoken token{tokenstatus::notnumber, 0, text, 0, 0};
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int base = 10;
    if (text.size() - at >= 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    } else if (at < text.size() && text[at] == '0') {
        base = 8;
    }
    if (at == text.size()) return token;
    std::uint64_t magnitude = 0;
    bool toolarge = false;
    if (base == 10 && text.size() - at <= 19) {
        // Nineteen decimal digits always fit 64 bits: the common case, kept lean.
        for (; at < text.size(); ++at) {
            const unsigned digit = static_cast<unsigned char>(text[at]) - unsigned{'0'};
            if (digit > 9) return token;
            magnitude = magnitude * 10 + digit;
        }
    } else {
        for (; at < text.size(); ++at) {
            const unsigned digit = digitvalue(text[at]);
            if (digit >= static_cast<unsigned>(base)) return token;
            toolarge |=
                __builtin_mul_overflow(magnitude, static_cast<std::uint64_t>(base), &magnitude);
            toolarge |= __builtin_add_overflow(magnitude, digit, &magnitude);
        }
    }
    const std::uint64_t most = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (toolarge || magnitude > most) {
        token.status = tokenstatus::outofrange;
        token.value = negative ? std::numeric_limits<std::int64_t>::min()
                               : std::numeric_limits<std::int64_t>::max();
        return token;
    }
    token.value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    token.status = token.value < lo || token.value > hi ? tokenstatus::outofrange : tokenstatus::ok;
    return token;
}

// The token as it can be shown on one line: bytes outside printable ASCII escaped, long
// tokens cut short.
std::string showtoken(std::string_view text) {
    const std::size_t shown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < shown; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (text.size() > shown) out += "...";
    return out + "\"";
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
        const ssize_t got = ::read(from.fd, from.buffer.get() + have, from.capacity - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw readfailure{errno};
        if (got == 0) from.ended = true;
        have += static_cast<std::size_t>(got);
    }
    in.text = std::string_view(from.buffer.get(), have);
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
    skipblanks(in);
    const std::int64_t line = in.line;
    const std::int64_t column = in.offset + static_cast<std::int64_t>(in.pos) - in.linestart + 1;
    std::size_t length = 0;
    for (;;) {
        while (in.pos + length < in.text.size() && !fast::iswhite(in.text[in.pos + length]))
            ++length;
        if (in.pos + length < in.text.size() || !hasmore(in)) break;
        fillfrom(in, 2 * length + 64);
    }
    std::string_view text = in.text.substr(in.pos, length);
    in.pos += length;
    inttoken token = text.empty() ? inttoken{tokenstatus::end, 0, text, 0, 0} : parse(text, lo, hi);
    token.line = line;
    token.column = column;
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
