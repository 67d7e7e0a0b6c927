/*
 * Turns one line of script text into a scriptline by taking words off the front of a string_view.
 * The first word picks the operation, and the remainder goes to the reader of a point or of key
 * codes, or the word is looked up in a table of those that take no arguments. Leftover words
 * refuse the line, except in a comment. A refusal may leave out partly filled, so it is usable
 * only after true.
 */
#include "graph/headless/scriptline.h"

#include "graph/graph.h"

#include <climits>
#include <cstdint>

namespace {

bool white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next word of the line, taken off rest; empty at the end of the line.
std::string_view next_word(std::string_view& rest) {
    std::size_t at = 0;
    while (at < rest.size() && white(rest[at])) ++at;
    std::size_t end = at;
    while (end < rest.size() && !white(rest[end])) ++end;
    const std::string_view word = rest.substr(at, end - at);
    rest.remove_prefix(end);
    return word;
}

// rest is a copy, so looking ahead takes nothing off the caller's view.
bool at_end(std::string_view rest) {
    return next_word(rest).empty();
}

// A word that is wholly one decimal number in lo..hi, with an optional sign.
bool read_number(std::string_view word, long lo, long hi, long& value) {
    std::size_t at = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) at = 1;
    // A lone sign has no digits, and a missing word arrives here empty; both are refused, so "move
    // 5" fails on its y.
    if (at == word.size()) return false;
    // Past this the number is out of any range asked for; more digits only have to be digits.
    constexpr std::int64_t beyond = std::int64_t{1} << 40;
    std::int64_t magnitude = 0;
    for (; at < word.size(); ++at) {
        // A character below '0' wraps round to a large unsigned value, so the one test against 9
        // refuses both sides.
        const unsigned digit = static_cast<unsigned char>(word[at]) - unsigned{'0'};
        if (digit > 9) return false;
        // Growth stops once the value reaches 2^40; it then lies below 2^44 and cannot overflow,
        // however many digits follow.
        if (magnitude < beyond) magnitude = magnitude * 10 + digit;
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v < lo || v > hi) return false;
    value = static_cast<long>(v);
    return true;
}

// Clamps v to 0..hi: with hi 639, 700 gives 639 and -5 gives 0.
int onto(long v, int hi) {
    return v < 0 ? 0 : (v > hi ? hi : static_cast<int>(v));
}

bool read_point(std::string_view rest, scriptline& out) {
    long x, y;
    if (!read_number(next_word(rest), INT_MIN, INT_MAX, x) ||
        !read_number(next_word(rest), INT_MIN, INT_MAX, y) || !at_end(rest))
        return false;
    out.x = onto(x, maxx);
    out.y = onto(y, maxy);
    return true;
}

bool read_codes(std::string_view rest, scriptline& out) {
    for (std::string_view word = next_word(rest); !word.empty(); word = next_word(rest)) {
        long code;
        if (!read_number(word, 0, 255, code)) return false;
        out.keys.push_back(static_cast<std::uint8_t>(code));
    }
    return !out.keys.empty();
}

struct named {
    std::string_view name;
    scriptop what;
};

// Words that stand alone on their line.
constexpr named bare[] = {
    {"press", scriptop::press},     {"release", scriptop::release},
    {"rpress", scriptop::rpress},   {"rrelease", scriptop::rrelease},
    {"back", scriptop::back},       {"wait", scriptop::wait},
    {"nomouse", scriptop::nomouse}, {"nodisplay", scriptop::nodisplay},
};

} // namespace

bool read_scriptline(std::string_view text, bool first, scriptline& out) {
    // Clears what an earlier line left, since read_codes appends to keys, and sets skip, the
    // answer for blanks and comments.
    out = scriptline{};
    std::string_view rest = text;
    const std::string_view word = next_word(rest);
    if (word.empty() || word[0] == '#') return true;
    if (word == "move" || word == "click") {
        out.what = word == "move" ? scriptop::move : scriptop::click;
        return read_point(rest, out);
    }
    if (word == "key" || word == "type") {
        out.what = word == "key" ? scriptop::key : scriptop::type;
        return read_codes(rest, out);
    }
    if (word == "snap") {
        out.what = scriptop::snap;
        out.file = next_word(rest);
        return !out.file.empty() && at_end(rest);
    }
    for (const named& b : bare) {
        if (word != b.name) continue;
        out.what = b.what;
        // Even a well-formed nomouse is refused when first is false.
        const bool once = b.what == scriptop::nomouse || b.what == scriptop::nodisplay;
        return at_end(rest) && (first || !once);
    }
    return false;
}

std::string shown_text(std::string_view text) {
    constexpr std::size_t shown = 80;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < shown; ++i) {
        // As unsigned char, byte 0xe9 is 233 and c >> 4 is 14; a negative value would index
        // outside hex.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (text.size() > shown) out += "...";
    return out + "\"";
}
