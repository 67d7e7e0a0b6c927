// Reading the headless screen's input script one line at a time, as the program goes: a script
// of any length costs no more memory than its longest line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct scriptfile {
    std::FILE* file = nullptr;
    std::uint64_t number = 0; // of the line read last
};

enum class readresult { line, end, failed };

// Reads the next line into text, without its line end (a line feed, or a carriage return and a
// line feed); the last line may have none. After failed, errno says why.
readresult read_line(scriptfile& f, std::string& text);
