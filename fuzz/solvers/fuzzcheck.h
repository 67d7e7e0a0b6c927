// What every solver fuzz target checks beside its own comparison.
#pragma once

#include "intreader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzzcheck {

// Stops the fuzzer, which keeps the input, when `ok` is false.
inline void expect(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// A refusal names a place inside the text (or just past its end) and says what is wrong
// on one line of printable characters.
inline void refusal(const solvers::badinput& bad, std::string_view text) {
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    expect(bad.line >= 1 && bad.line <= lines, "refusal on a line outside the text");
    expect(bad.column >= 1 && bad.column <= static_cast<std::int64_t>(text.size()) + 1,
           "refusal in a column outside the text");
    expect(!bad.message.empty(), "refusal without a message");
    for (const char c : bad.message)
        expect(c >= 0x20 && c < 0x7f, "refusal message with a byte that is not printable");
}

inline std::string_view textof(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzzcheck
