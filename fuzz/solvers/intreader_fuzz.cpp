// Fuzz target: the solvers' shared integer reader on any text, in a range chosen by the
// first byte. Every token it gives must start the next run of bytes between white space,
// at its line and column, with the status and value of a plain parse written here; its
// fast readint must agree with nexttoken; and reading the text from a file must give
// what reading it in memory gives. The reading stops at the first token that is not a
// number, since the reader may stand within it.
#include "fuzzcheck.h"
#include "intreader.h"

#include <limits>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using solvers::tokenstatus;

bool iswhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The token's status and value by the rules, digit by digit in 128 bits.
solvers::inttoken plain(std::string_view t, std::int64_t lo, std::int64_t hi) {
    solvers::inttoken token{tokenstatus::notnumber, 0, std::string(t), 0, 0};
    std::size_t at = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) ++at;
    unsigned base = 10;
    if (t.size() - at >= 2 && t[at] == '0' && (t[at + 1] == 'x' || t[at + 1] == 'X')) {
        base = 16;
        at += 2;
    } else if (at < t.size() && t[at] == '0') {
        base = 8;
    }
    if (at == t.size()) return token;
    unsigned __int128 magnitude = 0;
    for (; at < t.size(); ++at) {
        const char c = t[at];
        unsigned digit = 99;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        if (digit >= base) return token;
        magnitude = magnitude * base + digit;
        if (magnitude > (static_cast<unsigned __int128>(1) << 64))
            magnitude = static_cast<unsigned __int128>(1) << 64;
    }
    const __int128 value =
        negative ? -static_cast<__int128>(magnitude) : static_cast<__int128>(magnitude);
    token.status = value < lo || value > hi ? tokenstatus::outofrange : tokenstatus::ok;
    if (value >= std::numeric_limits<std::int64_t>::min() &&
        value <= std::numeric_limits<std::int64_t>::max())
        token.value = static_cast<std::int64_t>(value);
    return token;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::int64_t ranges[][2] = {
        {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
        {0, std::numeric_limits<std::int64_t>::max()},
        {-2147483648LL, 2147483647},
        {0, 9}};
    const std::int64_t lo = ranges[data[0] % 4][0], hi = ranges[data[0] % 4][1];
    const std::string_view text = fuzzcheck::textof(data + 1, size - 1);

    const int fd = ::memfd_create("intreader", 0);
    fuzzcheck::expect(
        fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::lseek(fd, 0, SEEK_SET) == 0,
        "no file for the text");
    solvers::instream from;
    from.fd = fd;
    from.size = static_cast<std::int64_t>(text.size());
    solvers::intreader memory{text};
    solvers::intreader disk;
    disk.more = &from;

    std::size_t at = 0;
    std::int64_t line = 1, linestart = 0;
    for (int count = 0;; ++count) {
        while (at < text.size() && iswhite(text[at])) {
            if (text[at] == '\n') {
                ++line;
                linestart = static_cast<std::int64_t>(at) + 1;
            }
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && !iswhite(text[end])) ++end;
        const std::string_view expected = text.substr(at, end - at);
        const std::int64_t column = static_cast<std::int64_t>(at) - linestart + 1;
        at = end;

        const solvers::inttoken t = solvers::nexttoken(memory, lo, hi);
        fuzzcheck::expect(t.text == expected.substr(0, solvers::shownbytes + 1),
                          "token does not start the next run of bytes");
        fuzzcheck::expect(t.line == line && t.column == column, "token at the wrong place");
        if (expected.empty()) {
            fuzzcheck::expect(t.status == tokenstatus::end, "no end at the end");
        } else {
            const solvers::inttoken p = plain(expected, lo, hi);
            fuzzcheck::expect(t.status == p.status, "token status differs from the plain parse");
            fuzzcheck::expect(t.status != tokenstatus::ok || t.value == p.value,
                              "token value differs from the plain parse");
        }
        // The same token from the file, by readint on every other token.
        if (count % 2 == 0) {
            const solvers::inttoken d = solvers::nexttoken(disk, lo, hi);
            fuzzcheck::expect(d.status == t.status && d.value == t.value && d.text == t.text &&
                                  d.line == t.line && d.column == t.column,
                              "file reading differs from memory reading");
        } else {
            std::string got, wanted;
            try {
                got =
                    std::to_string(solvers::readint(disk, lo, hi, [] { return std::string("n"); }));
            } catch (const solvers::badinput& bad) {
                got =
                    std::to_string(bad.line) + ":" + std::to_string(bad.column) + ":" + bad.message;
            }
            try {
                if (t.status != tokenstatus::ok) solvers::refuse(t, "n", lo, hi);
                wanted = std::to_string(t.value);
            } catch (const solvers::badinput& bad) {
                fuzzcheck::refusal(bad, text);
                wanted =
                    std::to_string(bad.line) + ":" + std::to_string(bad.column) + ":" + bad.message;
            }
            fuzzcheck::expect(got == wanted, "readint differs from nexttoken");
        }
        if (t.status == tokenstatus::end || t.status == tokenstatus::notnumber) break;
    }
    ::close(fd);
    return 0;
}
