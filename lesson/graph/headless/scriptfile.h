// Reading the headless screen's input script one line at a time, as the program goes: a script
// of any length costs no more memory than its longest line, and a line no more than a bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct scriptfile {
    std::FILE* file = nullptr;
    std::uint64_t number = 0; // of the line read last
};

// No line a script needs comes near this many bytes. A longer one is a bad line, read no further
// than needed to tell, so that a line that never ends (a device of zeros, a file without line
// feeds) costs no more memory than this.
constexpr std::size_t longest_line = 4096;

enum class readresult { line, end, failed, too_long };

// Reads the next line into text, without its line end (a line feed, or a carriage return and a
// line feed); the last line may have none. After failed, errno says why. A line of more than
// longest_line bytes before its line feed gives too_long, text holding its first
// longest_line + 1 bytes and the rest of it left unread.
readresult read_line(scriptfile& f, std::string& text);
