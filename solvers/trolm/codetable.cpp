#include "codetable.h"

#include <utility>

namespace trolm {

namespace {

// Mixes all 64 bits of a code into the slot index, so that codes in a narrow band or
// with equal low bits spread over the table.
std::size_t slot(std::int64_t code, std::size_t mask) {
    std::uint64_t x = static_cast<std::uint64_t>(code);
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    return static_cast<std::size_t>(x ^ (x >> 31)) & mask;
}

// The slot that holds `code`, or the free slot where it belongs.
std::size_t find(const codetable& table, std::int64_t code) {
    const std::size_t mask = table.slots.size() - 1;
    std::size_t at = slot(code, mask);
    while (table.slots[at].row != 0 && table.slots[at].code != code) at = (at + 1) & mask;
    return at;
}

// Doubles the table, keeping every code and row.
void grow(codetable& table) {
    codetable bigger;
    bigger.slots.assign(table.slots.empty() ? 64 : table.slots.size() * 2, codetable::slot{0, 0});
    for (const codetable::slot& s : table.slots)
        if (s.row != 0) noterow(bigger, s.code, s.row);
    table = std::move(bigger);
}

} // namespace

std::size_t noterow(codetable& table, std::int64_t code, std::size_t row) {
    if (2 * (table.filled + 1) > table.slots.size()) grow(table);
    codetable::slot& s = table.slots[find(table, code)];
    if (s.row != 0) return s.row;
    s = codetable::slot{code, row};
    ++table.filled;
    return row;
}

} // namespace trolm
