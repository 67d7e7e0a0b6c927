// The reading of a large input in pieces, on a few threads at once. The rest of the input
// is cut into pieces of its bytes, the tokens that start in each are counted, and then
// each piece is read from its first token on by a reader of its own, knowing how many
// numbers come before it; a token cut by the end of a piece belongs to the piece it starts
// in.
#pragma once

#include "intreader.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <future>
#include <vector>

namespace solvers {

// Runs work(0) .. work(shares - 1), each but the first on a thread of its own where the
// system gives one, and returns when all are done, passing on what any of them throws.
template <class Work> void inshares(std::size_t shares, const Work& work) {
    std::vector<std::future<void>> others;
    for (std::size_t share = 1; share < shares; ++share)
        others.push_back(std::async([&work, share] { work(share); }));
    work(0);
    for (std::future<void>& other : others) other.get();
}

// Runs work(0) .. work(count - 1) on up to `threads` threads, each taking the next one not
// yet taken.
template <class Work> void eachonthreads(std::size_t threads, std::size_t count, const Work& work) {
    std::atomic<std::size_t> next{0};
    inshares(std::min(threads, count), [&](std::size_t) {
        for (std::size_t k = next++; k < count; k = next++) work(k);
    });
}

// Threads that read the pieces of an input.
inline constexpr std::size_t readthreads = 8;

// One piece of an input: its tokens start at input offset `start` (the end of the piece
// when it has none), and those of them that are among the numbers wanted are numbers
// first .. first + count - 1 of them, counted from 0.
struct piece {
    std::int64_t start = 0;
    std::int64_t first = 0;
    std::int64_t count = 0;
};

// The pieces of the rest of the input of `in`, whose numbers, in order, are the next
// `wanted` tokens of it or as many as there are. The tokens are counted on up to
// readthreads threads. Empty when the rest cannot be read again from where `in` stands
// (when it comes from a pipe, say), or when it is more than a megabyte and has more than
// 64 bytes for each number wanted: most of it would be read for nothing. Throws
// readfailure.
std::vector<piece> piecesof(const intreader& in, std::int64_t wanted);

// A reader of the input of `in` from input offset `at`, reading through `own` when the
// input is a file.
intreader readerat(const intreader& in, instream& own, std::int64_t at);

// Reads the next `n` numbers of `in` with read(reader, first, count), which reads numbers
// first .. first + count - 1 (counted from 0) from where the reader stands into their
// places: in pieces on up to readthreads threads, with makeroom() called first to make room
// for all n, when the input can be read so and holds n numbers; otherwise, or when a piece
// refuses a token, in order from `in` as read(in, 0, n), which must make room as it goes
// and gives the refusal that reading in order gives.
template <class Room, class Read>
void readinpieces(intreader& in, std::int64_t n, const Room& makeroom, const Read& read) {
    const std::vector<piece> pieces = piecesof(in, n);
    if (!pieces.empty() && pieces.back().first + pieces.back().count == n) {
        makeroom();
        std::atomic<bool> refused{false};
        eachonthreads(readthreads, pieces.size(), [&](std::size_t k) {
            if (pieces[k].count == 0 || refused) return;
            instream own;
            intreader reader = readerat(in, own, pieces[k].start);
            try {
                read(reader, pieces[k].first, pieces[k].count);
            } catch (const badinput&) {
                refused = true;
            }
        });
        if (!refused) return;
    }
    read(in, 0, n);
}

} // namespace solvers
