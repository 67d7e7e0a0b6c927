#include "trolm.h"

#include "codetable.h"
#include "intreader.h"
#include "writeint.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

// Rows are placed in input order. A row that shares no code with an earlier row starts a
// new group under the next label. Otherwise it takes the label of the lowest earlier row
// it shares a code with, and every other group it touches is merged into that one, whose
// label survives; the merged labels stay empty. Groups are written in label order, so the
// surviving label decides where a group is written.
//
// All rows holding one code are in one group already, so the groups a row touches are
// those of the first rows of its codes; a table of first rows and a union-find over the
// labels make each row cost its own codes only.

namespace trolm {

namespace {

struct table {
    std::int64_t n;
    std::int64_t k;
    std::vector<std::int64_t> a; // row i, code j at a[(i - 1) * k + (j - 1)]
};

// The table in `input`, or badinput.
table readtable(std::string_view input) {
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    const std::int64_t least = std::numeric_limits<std::int64_t>::min();
    solvers::intreader in{input};
    table t;
    t.n = solvers::readint(in, 0, most, [] { return std::string("row count"); });
    const solvers::inttoken k = solvers::nexttoken(in, 0, most);
    if (k.status != solvers::tokenstatus::ok) solvers::refuse(k, "codes per row", 0, most);
    t.k = k.value;
    std::int64_t total;
    if (__builtin_mul_overflow(t.n, t.k, &total))
        throw solvers::badinput{k.line, k.column,
                                std::to_string(t.n) + " rows of " + std::to_string(t.k) +
                                    " codes are more than can be held"};
    t.a.reserve(std::min(static_cast<std::size_t>(total), solvers::mostnumbers(in)));
    for (std::int64_t i = 1; i <= t.n && t.k > 0; ++i)
        for (std::int64_t j = 1; j <= t.k; ++j)
            t.a.push_back(solvers::readint(in, least, most, [&] {
                return "code " + std::to_string(j) + " of row " + std::to_string(i);
            }));
    return t;
}

// Union-find over labels 1..nro; each root carries the label its group is written under.
struct labels {
    std::vector<std::size_t> parent{0};
    std::vector<std::size_t> size{0};
    std::vector<std::size_t> name{0};
};

// Hands out the next label, a group of its own.
std::size_t newlabel(labels& l) {
    const std::size_t label = l.parent.size();
    l.parent.push_back(label);
    l.size.push_back(1);
    l.name.push_back(label);
    return label;
}

// The root of the group that `label` belongs to.
std::size_t find(labels& l, std::size_t label) {
    while (l.parent[label] != label) {
        l.parent[label] = l.parent[l.parent[label]];
        label = l.parent[label];
    }
    return label;
}

// Joins the group of root `other` to that of root `keep` under keep's label; returns the
// new root.
std::size_t merge(labels& l, std::size_t keep, std::size_t other) {
    const std::size_t name = l.name[keep];
    if (l.size[keep] < l.size[other]) std::swap(keep, other);
    l.parent[other] = keep;
    l.size[keep] += l.size[other];
    l.name[keep] = name;
    return keep;
}

// The label each row ends with: gr[i] for row i = 1..n, gr[0] unused.
std::vector<std::size_t> placerows(const table& t) {
    const std::size_t n = static_cast<std::size_t>(t.n);
    const std::size_t k = static_cast<std::size_t>(t.k);
    codetable first;
    labels l;
    std::vector<std::size_t> gr(n + 1);
    std::vector<std::size_t> shared(k); // the first rows of this row's codes seen before
    for (std::size_t i = 1; i <= n; ++i) {
        const std::int64_t* row = t.a.data() + (i - 1) * k;
        std::size_t count = 0;
        for (std::size_t c = 0; c < k; ++c) {
            const std::size_t j = noterow(first, row[c], i);
            if (j != i) shared[count++] = j;
        }
        if (count == 0) {
            gr[i] = newlabel(l);
            continue;
        }
        std::size_t root = find(l, gr[*std::min_element(shared.begin(), shared.begin() + count)]);
        for (std::size_t s = 0; s < count; ++s) {
            const std::size_t other = find(l, gr[shared[s]]);
            if (other != root) root = merge(l, root, other);
        }
        gr[i] = root;
    }
    for (std::size_t i = 1; i <= n; ++i) gr[i] = l.name[find(l, gr[i])];
    return gr;
}

// One line per label that has rows, in label order: the rows, rising, each followed by
// one space.
std::string writegroups(const std::vector<std::size_t>& gr) {
    const std::size_t n = gr.size() - 1;
    std::vector<std::size_t> start(n + 2, 0); // labels are at most n
    for (std::size_t i = 1; i <= n; ++i) ++start[gr[i] + 1];
    for (std::size_t label = 1; label < start.size(); ++label) start[label] += start[label - 1];
    std::vector<std::size_t> rows(n);
    for (std::size_t i = 1; i <= n; ++i) rows[start[gr[i]]++] = i;

    std::string out;
    for (std::size_t p = 0; p < n; ++p) {
        if (p > 0 && gr[rows[p]] != gr[rows[p - 1]]) out += '\n';
        solvers::writeint(out, static_cast<std::int64_t>(rows[p]));
        out += ' ';
    }
    if (n > 0) out += '\n';
    return out;
}

} // namespace

std::string trolm(std::string_view input) {
    return writegroups(placerows(readtable(input)));
}

} // namespace trolm
