// The shape of the solvers' tables of cases: an input text with the exact output bytes it
// must give, or with the place and the message of its refusal.
#pragma once

#include "intreader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

struct outputcase {
    const char* name;
    const char* input;
    const char* output;
};

struct refusalcase {
    const char* name;
    const char* input;
    std::int64_t line;
    std::int64_t column;
    const char* message;
};

// Names each case of a table after its name field.
inline constexpr auto casename = [](const auto& info) { return std::string(info.param.name); };

// Checks that solving the case's input is refused at the case's place with its message.
inline void expect_refusal(std::string (*solve)(std::string_view), const refusalcase& c) {
    try {
        solve(c.input);
        ADD_FAILURE() << "accepted";
    } catch (const solvers::badinput& bad) {
        EXPECT_EQ(bad.line, c.line);
        EXPECT_EQ(bad.column, c.column);
        EXPECT_EQ(bad.message, c.message);
    }
}
