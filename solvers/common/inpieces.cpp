#include "inpieces.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace solvers {

namespace {

// Calls f on the bytes of the input of `in` from offset `from` up to `to`, a window at a
// time; fewer when the file ends sooner.
template <class F> void eachwindow(const intreader& in, std::int64_t from, std::int64_t to, F f) {
    if (atallbytes(in)) {
        const auto at = static_cast<std::size_t>(from - in.offset);
        return f(in.text.substr(at, static_cast<std::size_t>(to - from)));
    }
    std::vector<char> window(std::size_t{1} << 16);
    while (from < to) {
        const auto want = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(window.size()), to - from));
        const ssize_t got = ::pread(in.more->fd, window.data(), want, from);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw readfailure{errno};
        if (got == 0) return;
        f(std::string_view(window.data(), static_cast<std::size_t>(got)));
        from += got;
    }
}

// A token starts at a byte that is not white space after one that is.
bool startsat(char before, char c) {
    return fast::iswhite(before) && !fast::iswhite(c);
}

// 1 for white space, 0 for any other byte.
unsigned whiteness(unsigned char c) {
    return (c == ' ') | (static_cast<unsigned char>(c - '\t') < 5);
}

// How many tokens start in `bytes`, the byte before them being `before`. Counted in
// blocks of a few thousand bytes into 32 bits, in a form that the compiler turns into
// work on many bytes at once: this runs through the whole input.
std::int64_t tokenstarts(char before, std::string_view bytes) {
    if (bytes.empty()) return 0;
    const auto* const at = reinterpret_cast<const unsigned char*>(bytes.data());
    std::int64_t count = startsat(before, bytes[0]);
    for (std::size_t from = 1; from < bytes.size(); from += 4096) {
        const std::size_t to = std::min(bytes.size(), from + 4096);
        std::uint32_t block = 0;
        for (std::size_t i = from; i < to; ++i)
            block += whiteness(at[i - 1]) & (whiteness(at[i]) ^ 1);
        count += block;
    }
    return count;
}

// Where in `bytes` the first token that starts in them starts, the byte before them
// being `before`; their size when none does.
std::size_t firststart(char before, std::string_view bytes) {
    std::size_t at = 0;
    for (; at < bytes.size() && !startsat(before, bytes[at]); ++at) before = bytes[at];
    return at;
}

} // namespace

std::vector<piece> piecesof(const intreader& in, std::int64_t wanted) {
    const std::int64_t from = in.offset + static_cast<std::int64_t>(in.pos);
    std::int64_t end;
    if (atallbytes(in))
        end = in.offset + static_cast<std::int64_t>(in.text.size());
    else if (in.more->size >= 0)
        end = in.more->size;
    else
        return {};
    const std::int64_t bytes = std::max<std::int64_t>(0, end - from);
    if (bytes > (std::int64_t{1} << 20) && bytes / 64 > wanted) return {};
    // Pieces of at least 256 KB, more of them than threads, so that a thread done with a
    // piece of short numbers early takes another.
    const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(bytes >> 18, 1, 64));
    std::vector<piece> pieces(count);
    eachonthreads(readthreads, count, [&](std::size_t k) {
        const std::int64_t start = from + bytes * static_cast<std::int64_t>(k) / count;
        const std::int64_t stop = from + bytes * static_cast<std::int64_t>(k + 1) / count;
        // The byte before the first piece counts as white space: the reader stands
        // there, past a token or in white space.
        piece& p = pieces[k];
        p.start = stop;
        std::int64_t at = start > from ? start - 1 : start;
        char before = ' ';
        eachwindow(in, at, stop, [&](std::string_view window) {
            if (at < start) {
                before = window[0];
                window.remove_prefix(1);
                ++at;
            }
            const std::int64_t starts = tokenstarts(before, window);
            if (p.count == 0 && starts > 0)
                p.start = at + static_cast<std::int64_t>(firststart(before, window));
            p.count += starts;
            at += static_cast<std::int64_t>(window.size());
            if (!window.empty()) before = window.back();
        });
    });
    std::int64_t first = 0;
    for (piece& p : pieces) {
        p.first = first;
        p.count = std::min(p.count, wanted - first);
        first += p.count;
    }
    return pieces;
}

intreader readerat(const intreader& in, instream& own, std::int64_t at) {
    if (atallbytes(in)) {
        intreader reader = in;
        reader.pos = static_cast<std::size_t>(at - in.offset);
        return reader;
    }
    own.fd = in.more->fd;
    own.size = in.more->size;
    own.at = at;
    return intreader{{}, 0, 1, 0, at, &own};
}

} // namespace solvers
