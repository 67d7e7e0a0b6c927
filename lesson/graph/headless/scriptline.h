// One line of the headless screen's input script, read into what it asks for. The reading
// knows nothing of files or of the screen: one line of text in, one line's meaning (or a
// refusal) out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class scriptop {
    skip, // a blank line or a comment
    move,
    click, // move, then press, then release
    press,
    release,
    rpress,
    rrelease,
    key,  // keys the script waits on until the program has read them
    type, // keys typed ahead
    snap,
    back, // go back to the wait before the current one
    wait, // go on once a new wait has begun
    nomouse,
    nodisplay
};

struct scriptline {
    scriptop what = scriptop::skip;
    int x = 0, y = 0; // on the screen: 0..maxx, 0..maxy
    std::vector<std::uint8_t> keys;
    std::string file;
    bool operator==(const scriptline&) const = default;
};

// Reads one line (without its line end; a carriage return before it is allowed). Words are
// separated by white space; a line whose first word starts with # is a comment. Coordinates
// are whole decimal numbers, brought onto the screen; key codes are whole decimal numbers
// 0..255. first says no line other than blanks and comments came before: nomouse and
// nodisplay are read there alone. False when the line cannot be read.
bool read_scriptline(std::string_view text, bool first, scriptline& out);

// A line as it can be shown in a one-line message: in double quotes, its first 80 bytes with
// those outside printable ASCII (and the quote and backslash) written \xHH, and "..." before
// the closing quote when the line is longer.
std::string shown_text(std::string_view text);
