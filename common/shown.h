// Outside text (a script line, a command-line argument) as a one-line message can show it,
// so that no byte of it can move the cursor, colour or retitle a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text between two quote marks: its first `longest` bytes, those outside printable ASCII
// (and the quote mark itself and the backslash) written \xHH, and "..." before the closing
// quote when the text is longer.
std::string shown_text(std::string_view text, std::size_t longest, char quote);
