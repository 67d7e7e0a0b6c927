// One script line of the headless screen, read both ways that matter: as a first line and as a
// later one. The reading is compared with the same rules written the plain way (words split by
// the standard stream, numbers by the standard conversion), and the line as a message shows it
// must be one short line of printable text.
#include "graph/graph.h"
#include "graph/headless/scriptline.h"

#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A whole decimal number with at most one sign, in lo..hi.
bool plain_number(std::string word, long lo, long hi, long& value) {
    if (!word.empty() && word[0] == '+') {
        word.erase(0, 1);
        if (!word.empty() && word[0] == '-') return false;
    }
    long long v = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (word.empty() || end != word.data() + word.size()) return false;
    if (error == std::errc::result_out_of_range) return false;
    if (v < lo || v > hi) return false;
    value = static_cast<long>(v);
    return true;
}

int onto(long v, int hi) {
    return v < 0 ? 0 : (v > hi ? hi : static_cast<int>(v));
}

bool plain_read(const std::string& text, bool first, scriptline& out) {
    out = scriptline{};
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty() || words[0][0] == '#') return true;
    const std::string& w = words[0];
    const std::size_t n = words.size();
    if (w == "move" || w == "click") {
        out.what = w == "move" ? scriptop::move : scriptop::click;
        long x, y;
        if (n != 3 || !plain_number(words[1], INT_MIN, INT_MAX, x) ||
            !plain_number(words[2], INT_MIN, INT_MAX, y))
            return false;
        out.x = onto(x, maxx);
        out.y = onto(y, maxy);
        return true;
    }
    if (w == "key" || w == "type") {
        out.what = w == "key" ? scriptop::key : scriptop::type;
        for (std::size_t i = 1; i < n; ++i) {
            long c;
            if (!plain_number(words[i], 0, 255, c)) return false;
            out.keys.push_back(static_cast<std::uint8_t>(c));
        }
        return n > 1;
    }
    if (w == "snap") {
        out.what = scriptop::snap;
        if (n == 2) out.file = words[1];
        return n == 2;
    }
    const std::pair<const char*, scriptop> bare[] = {
        {"press", scriptop::press},     {"release", scriptop::release},
        {"rpress", scriptop::rpress},   {"rrelease", scriptop::rrelease},
        {"nomouse", scriptop::nomouse}, {"nodisplay", scriptop::nodisplay},
        {"back", scriptop::back},       {"wait", scriptop::wait},
    };
    for (const auto& [name, what] : bare) {
        if (w != name) continue;
        out.what = what;
        const bool once = what == scriptop::nomouse || what == scriptop::nodisplay;
        return n == 1 && (first || !once);
    }
    return false;
}

void check_shown(const std::string& text) {
    const std::string shown = shown_text(text);
    if (shown.size() < 2 || shown.front() != '"' || shown.back() != '"') std::abort();
    if (shown.size() > 2 + 80 * 4 + 3) std::abort();
    for (char c : shown)
        if (c < 0x20 || c > 0x7e) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool first : {true, false}) {
        scriptline got, want;
        const bool read = read_scriptline(text, first, got);
        if (read != plain_read(text, first, want)) std::abort();
        if (read && got != want) std::abort();
    }
    check_shown(text);
    return 0;
}
