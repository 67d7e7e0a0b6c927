#include "trolm.h"

#include "bigpages.h"
#include "firstrows.h"
#include "inpieces.h"
#include "intreader.h"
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
// those of the first rows of its codes, and the lowest row it shares a code with is the
// lowest of those. A table of first rows (firstrows) and a union-find over the labels make
// each row cost its own codes only. The codes are all read first, then the rows placed in
// the table one by one, each row joined to the groups it touches once its codes are
// placed: memory grows with the codes present, never with the counts announced, and rows
// without codes are written as they are counted.

namespace trolm {

namespace {

constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();

// Union-find over labels 1..nro; each root carries the label its group is written under.
struct labels {
    std::vector<std::uint32_t> parent{0};
    std::vector<std::uint32_t> size{0};
    std::vector<std::uint32_t> name{0};

    // Hands out the next label, a group of its own.
    std::uint32_t newlabel() {
        const auto label = static_cast<std::uint32_t>(parent.size());
        parent.push_back(label);
        size.push_back(1);
        name.push_back(label);
        return label;
    }

    // The root of the group that `label` belongs to.
    std::uint32_t find(std::uint32_t label) {
        while (parent[label] != label) {
            parent[label] = parent[parent[label]];
            label = parent[label];
        }
        return label;
    }

    // Joins the group of root `other` to that of root `keep` under keep's label; returns
    // the new root.
    std::uint32_t merge(std::uint32_t keep, std::uint32_t other) {
        const std::uint32_t kept = name[keep];
        if (size[keep] < size[other]) std::swap(keep, other);
        parent[other] = keep;
        size[keep] += size[other];
        name[keep] = kept;
        return keep;
    }
};

// Reads codes first .. first + count - 1 (counted from 0, row by row) of rows of k into
// their places in `codes`, making room as it goes.
void readcodes(solvers::intreader& in, std::int64_t k, std::int64_t first, std::int64_t count,
               solvers::bigvector<std::int64_t>& codes) {
    for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(first + count);
         ++i) {
        if (i == codes.size()) codes.resize(std::max<std::size_t>(2 * i, 4096));
        codes[i] = solvers::readint(in, least, most, [&] {
            const auto perrow = static_cast<std::size_t>(k);
            return "code " + std::to_string(i % perrow + 1) + " of row " +
                   std::to_string(i / perrow + 1);
        });
    }
}

// The groups so far: the table of first rows, the labels, and a label of each row's
// group, gr[i] for row i (gr[0] unused).
struct placing {
    firstrows first;
    labels l;
    std::vector<std::uint32_t> gr{0};
    std::vector<std::uint32_t> shared; // the first rows of the current row's codes, others'
    std::uint32_t lowest = 0;          // the lowest row it shares a code with, or itself

    explicit placing(std::uint64_t inputbytes) : first(inputbytes) {}

    // Places a code of row `row` in the table: notes the first row that holds it, when
    // that is another row.
    void place(std::int64_t code, std::uint32_t row) {
        const std::uint32_t j = first.noterow(code, row);
        if (j == row || (!shared.empty() && shared.back() == j)) return;
        shared.push_back(j);
        lowest = std::min(lowest, j);
    }

    // Joins row `row`, all of whose codes are placed, to the groups it touches.
    void join(std::uint32_t row) {
        if (shared.empty()) {
            gr.push_back(l.newlabel());
        } else {
            std::uint32_t root = l.find(gr[lowest]);
            for (const std::uint32_t s : shared) {
                // Row s is noted under its group's root, for the next find to start there.
                const std::uint32_t other = gr[s] = l.find(gr[s]);
                if (other != root) root = l.merge(root, other);
            }
            gr.push_back(root);
        }
        shared.clear();
        lowest = row + 1;
    }
};

// Reads the n rows of k codes, k >= 1, and returns the label each row ends with: gr[i]
// for row i = 1..n, gr[0] unused.
std::vector<std::uint32_t> placerows(solvers::intreader& in, std::int64_t n, std::int64_t k) {
    const std::int64_t total = n * k;
    // The bytes left in the input, about: two for each number that can stand in them.
    placing p(2 * std::uint64_t{solvers::mostnumbers(in)});
    solvers::bigvector<std::int64_t> codes;
    solvers::readinpieces(
        in, total, [&] { codes.resize(static_cast<std::size_t>(total)); },
        [&](solvers::intreader& from, std::int64_t first, std::int64_t count) {
            readcodes(from, k, first, count, codes);
        });
    p.gr.reserve(static_cast<std::size_t>(n) + 1);
    p.lowest = 1;
    for (std::size_t i = 0, row = 1; row <= static_cast<std::size_t>(n); ++row) {
        for (const std::size_t end = i + static_cast<std::size_t>(k); i < end; ++i) {
            // The slots of the codes a little ahead are asked for meanwhile.
            if (i + 16 < static_cast<std::size_t>(total)) p.first.prefetch(codes[i + 16]);
            p.place(codes[i], static_cast<std::uint32_t>(row));
        }
        p.join(static_cast<std::uint32_t>(row));
        // Row numbers are kept in 32 bits: a table with more rows than that would need
        // far more memory than there is for its codes.
        if (row == std::numeric_limits<std::uint32_t>::max() - 1 &&
            row < static_cast<std::size_t>(n))
            throw std::bad_alloc();
    }
    for (std::size_t i = 1; i < p.gr.size(); ++i) p.gr[i] = p.l.name[p.l.find(p.gr[i])];
    return std::move(p.gr);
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
