// The first row in which each item code appears.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trolm {

// Open-addressing map from a 64-bit item code to the first row (1-based) that holds it.
struct codetable {
    struct slot {
        std::int64_t code;
        std::size_t row; // 0: the slot is free
    };
    std::vector<slot> slots;
    std::size_t filled = 0;
};

// The first row recorded for `code`; records `row` for it when none is, and returns it.
std::size_t noterow(codetable& table, std::int64_t code, std::size_t row);

} // namespace trolm
