#include "trolm.h"

#include "codelanes.h"
#include "firstrows.h"
#include "intreader.h"
#include "lanes.h"
#include "prefetch.h"
#include "writeint.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

// Rows are placed in input order. A row that shares no code with an earlier row starts a
// new group under the next label. Otherwise it takes the label of the lowest earlier row
// it shares a code with, and every other group it touches is merged into that one, whose
// label survives; the merged labels stay empty. Groups are written in label order, so the
// surviving label decides where a group is written.
//
// All rows holding one code are in one group already, so the groups a row touches are
// those of the first rows of its codes; a table of first rows and a union-find over the
// labels make each row cost its own codes only. Each row is placed as it is read, so no
// more than two batches of codes are ever held: memory grows with the rows and the
// distinct codes present, never with the counts announced, and rows without codes are
// written as they are counted.

namespace trolm {

namespace {

constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();

// Union-find over labels 1..nro; each root carries the label its group is written under.
struct labels {
    std::vector<std::uint32_t> parent{0};
    std::vector<std::uint32_t> size{0};
    std::vector<std::uint32_t> name{0};
};

// Hands out the next label, a group of its own.
std::uint32_t newlabel(labels& l) {
    const auto label = static_cast<std::uint32_t>(l.parent.size());
    l.parent.push_back(label);
    l.size.push_back(1);
    l.name.push_back(label);
    return label;
}

// The root of the group that `label` belongs to.
std::uint32_t find(labels& l, std::uint32_t label) {
    while (l.parent[label] != label) {
        l.parent[label] = l.parent[l.parent[label]];
        label = l.parent[label];
    }
    return label;
}

// Joins the group of root `other` to that of root `keep` under keep's label; returns the
// new root.
std::uint32_t merge(labels& l, std::uint32_t keep, std::uint32_t other) {
    const std::uint32_t name = l.name[keep];
    if (l.size[keep] < l.size[other]) std::swap(keep, other);
    l.parent[other] = keep;
    l.size[keep] += l.size[other];
    l.name[keep] = name;
    return keep;
}

// Codes are read a batch at a time, eight at a time where the processor can, and what the
// first rows need for each is asked for ahead of its placing (firstrows::ahead), so that it
// is on its way into the cache by then.
constexpr std::size_t batch = 1024;

// A row's group is joined to those of the rows it shares codes with only when the rows
// after it, up to this many in all, have their codes placed: meanwhile the labels of
// those rows are on their way into the cache, asked for as their codes are placed.
constexpr std::uint32_t waitrows = 4;

// A row waiting: the first rows of its codes seen before, and the lowest of them.
struct waitingrow {
    std::vector<std::uint32_t> shared;
    std::uint32_t lowest = 0;
};

// Reads the n rows of k codes, k >= 1, and returns the label each row ends with: gr[i]
// for row i = 1..n, gr[0] unused.
std::vector<std::uint32_t> placerows(solvers::intreader& in, std::int64_t n, std::int64_t k) {
    const auto total = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(k);
    const std::size_t present = solvers::mostnumbers(in);
    // Without a bound from the file's size, the array of first rows may still reach some
    // tens of megabytes before the codes move to the hash table.
    firstrows first(std::min<std::uint64_t>(total, present == 0 ? 1 << 24 : present));
    labels l;
    std::vector<std::uint32_t> gr{0}; // a label of each row's group, gr[0] unused
    gr.reserve(std::min<std::uint64_t>(static_cast<std::uint64_t>(n),
                                       present / static_cast<std::uint64_t>(k) + 1) +
               1);

    // The codes read and not yet placed, in a ring of two batches: the next batch is read
    // while the last codes of this one are placed, so that each code is asked for as far
    // ahead as any.
    const bool lanes = solvers::lanes::available();
    std::int64_t codes[2 * batch];
    std::uint64_t read = 0; // codes read so far
    auto readbatch = [&] {
        std::int64_t* const to = codes + read % (2 * batch);
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(batch, total - read));
        for (std::size_t got = 0; got < count;) {
            if (lanes) got += static_cast<std::size_t>(readlanes(in, count - got, to + got));
            if (got == count) break;
            const std::uint64_t at = read + got;
            to[got++] = solvers::readint(in, least, most, [&] {
                return "code " + std::to_string(at % k + 1) + " of row " +
                       std::to_string(at / k + 1);
            });
        }
        read += count;
    };

    waitingrow waiting[waitrows]; // the rows placed and not yet joined, by row % waitrows
    auto join = [&](waitingrow& w) {
        if (w.shared.empty()) {
            gr.push_back(newlabel(l));
            return;
        }
        std::uint32_t root = find(l, gr[w.lowest]);
        for (const std::uint32_t s : w.shared) {
            // Row s is noted under its group's root, for the next find to start there.
            const std::uint32_t other = gr[s] = find(l, gr[s]);
            if (other != root) root = merge(l, root, other);
        }
        gr.push_back(root);
        w.shared.clear();
    };
    std::uint32_t row = 0;
    for (std::uint64_t q = 0; q < total;) {
        // Row numbers are kept in 32 bits: a table with more rows than that would need
        // far more memory than there is for its codes.
        if (row == std::numeric_limits<std::uint32_t>::max() - 1) throw std::bad_alloc();
        ++row;
        waitingrow& w = waiting[row % waitrows];
        std::uint32_t lowest = row;
        std::uint32_t last = row;  // the row of the code before, noted once for a run of them
        std::int64_t previous = 0; // the code before in the row, which the same code repeats
        for (const std::uint64_t start = q, end = q + static_cast<std::uint64_t>(k); q < end; ++q) {
            const std::uint64_t ahead = q + first.ahead();
            if (ahead >= read && read < total) readbatch();
            if (ahead < read) first.prefetch(codes[ahead % (2 * batch)]);
            const std::int64_t code = codes[q % (2 * batch)];
            if (q > start && code == previous) continue;
            previous = code;
            const std::uint32_t j = first.noterow(code, row);
            if (j == row || j == last) continue;
            last = j;
            w.shared.push_back(j);
            lowest = std::min(lowest, j);
            if (j < gr.size()) solvers::prefetch(gr.data() + j);
        }
        w.lowest = lowest;
        if (row >= waitrows) join(waiting[(row - waitrows + 1) % waitrows]);
    }
    while (gr.size() <= row) join(waiting[gr.size() % waitrows]);
    for (std::size_t i = 1; i < gr.size(); ++i) gr[i] = l.name[find(l, gr[i])];
    return gr;
}

// One line per label that has rows, in label order: the rows, rising, each followed by
// one space.
void writegroups(const std::vector<std::uint32_t>& gr, solvers::output& out) {
    const std::size_t n = gr.size() - 1;
    std::vector<std::uint32_t> start(n + 2, 0); // labels are at most n
    for (std::size_t i = 1; i <= n; ++i) ++start[gr[i] + 1];
    for (std::size_t label = 1; label < start.size(); ++label) start[label] += start[label - 1];
    std::vector<std::uint32_t> rows(n);
    for (std::size_t i = 1; i <= n; ++i) rows[start[gr[i]]++] = static_cast<std::uint32_t>(i);

    for (std::size_t p = 0; p < n; ++p) {
        if (p > 0 && gr[rows[p]] != gr[rows[p - 1]]) {
            out.bytes += '\n';
            solvers::spill(out);
        }
        solvers::writeint(out.bytes, rows[p]);
        out.bytes += ' ';
    }
    if (n > 0) out.bytes += '\n';
}

// Rows without codes share nothing: each is a group of its own, written as it comes.
void writesingles(std::int64_t n, solvers::output& out) {
    for (std::int64_t i = 1; i <= n; ++i) {
        solvers::writeint(out.bytes, i);
        out.bytes += " \n";
        solvers::spill(out);
    }
}

} // namespace

void trolm(solvers::intreader& in, solvers::output& out) {
    const std::int64_t n = solvers::readint(in, 0, most, [] { return std::string("row count"); });
    const solvers::inttoken k = solvers::nexttoken(in, 0, most);
    if (k.status != solvers::tokenstatus::ok) solvers::refuse(k, "codes per row", 0, most);
    std::int64_t total;
    if (__builtin_mul_overflow(n, k.value, &total))
        throw solvers::badinput{k.line, k.column,
                                std::to_string(n) + " rows of " + std::to_string(k.value) +
                                    " codes are more than can be held"};
    if (k.value == 0)
        writesingles(n, out);
    else if (n > 0)
        writegroups(placerows(in, n, k.value), out);
}

std::string trolm(std::string_view input) {
    return solvers::solvetext(trolm, input);
}

} // namespace trolm
