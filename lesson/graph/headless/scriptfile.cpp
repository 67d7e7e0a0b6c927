/*
 * Collects bytes up to a line feed, refusing the line as soon as it passes the length bound.
 */
#include "graph/headless/scriptfile.h"

readresult read_line(scriptfile& f, std::string& text) {
    text.clear();
    int c;
    while ((c = getc_unlocked(f.file)) != EOF && c != '\n') {
        text += static_cast<char>(c);
        if (text.size() > longest_line) {
            ++f.number;
            return readresult::too_long;
        }
    }
    if (c == EOF) {
        if (std::ferror(f.file)) return readresult::failed;
        // Bytes without a final line feed still count as a line.
        if (text.empty()) return readresult::end;
    }
    ++f.number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return readresult::line;
}
