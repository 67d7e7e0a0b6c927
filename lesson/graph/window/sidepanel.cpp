/*
 * Lays out and draws the method text beside the picture. place_panel takes a picture already
 * fitted to the room and may shift it, so it has to run before make_scaler copies that picture.
 * panel_lines turns the method's state into wrapped, coloured lines without touching a surface,
 * and draw_panel paints such lines at the place and scale found earlier.
 */
#include "graph/window/sidepanel.h"

#include "graph/fonts/font_tables.h"
#include "graph/language.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int cell = 8;
constexpr int line_pitch = 10; // a cell and two pixels between lines, at scale 1
constexpr int margin_cells = 1;
// The rows the panel is laid out for: the longest method, its name on two lines, the gaps, the
// counters and the step.
constexpr int panel_rows = 22;

constexpr int name_color = 14, text_color = 7, lit_color = 15, lit_bar = 1, count_color = 15;

// Splits s at blanks into lines of at most cols characters, keeping its indentation on the
// first; a word longer than a line is cut.
std::vector<std::string> wrap(const std::string& s, std::size_t cols) {
    std::vector<std::string> out;
    // An empty or all-blank s gives npos, which min turns into the length so that substr stays in
    // range.
    const std::size_t indent = std::min(s.find_first_not_of(' '), s.size());
    std::string line = s.substr(0, indent);
    bool bare = true; // no word on the line yet
    std::istringstream words(s.substr(indent));
    for (std::string word; words >> word;) {
        if (!bare && line.size() + 1 + word.size() > cols) {
            out.push_back(line);
            line.clear();
            bare = true;
        }
        if (!bare) line += ' ';
        line += word;
        bare = false;
        // With cols 28, a 60-character word gives two lines of 28, and its last 4 characters stay
        // open for the next word.
        while (line.size() > cols) {
            out.push_back(line.substr(0, cols));
            line.erase(0, cols);
        }
    }
    out.push_back(line);
    return out;
}

void add(std::vector<panelline>& lines, const std::string& s, int color, int bar = 0) {
    for (auto& l : wrap(s, panel_columns)) lines.push_back({l, color, bar});
}

// Does no clipping: the caller keeps the rectangle inside the surface.
void fill(const surface& out, int x, int y, int w, int h, std::uint32_t c) {
    for (int r = y; r < y + h; ++r)
        std::fill_n(out.pixels + static_cast<std::size_t>(r) * out.pitch + x, w, c);
}

} // namespace

sidepanel place_panel(picture& p, int room_width, int room_height) {
    const int spare = room_width - p.width;
    if (spare * 4 < p.width) return {};
    // A 1440x1080 picture in a 1920x1080 room spares 480: 480 / 240 gives 2 by width, 1080 / 220
    // gives 4 by height, and the smaller, 2, is taken. A room too small for the layout still gets
    // 1, and draw_panel cuts what does not fit.
    const int by_width = spare / (cell * (panel_columns + 2 * margin_cells));
    const int by_height = room_height / (line_pitch * panel_rows);
    const int scale = std::max(1, std::min(by_width, by_height));
    p.x = 0;
    return {p.width, 0, spare, room_height, scale};
}

std::vector<panelline> panel_lines(const methodpanel& m) {
    std::vector<panelline> lines;
    if (m.text.name.empty()) return lines;
    add(lines, m.text.name, name_color);
    if (m.step == 0) return lines;
    lines.push_back({});
    for (std::size_t i = 0; i < m.text.lines.size(); ++i) {
        // m.line counts from 1, so 0 lights nothing; the wrapped pieces of a lit line all get the
        // bar.
        const bool lit = static_cast<int>(i) + 1 == m.line;
        add(lines, m.text.lines[i], lit ? lit_color : text_color, lit ? lit_bar : 0);
    }
    lines.push_back({});
    for (int k = 0; k < 2; ++k)
        add(lines, m.text.counters[k] + ": " + std::to_string(m.count[k]), count_color);
    std::string step = tr("Pasul {step}");
    // The translated text has to keep the 6-character mark {step}.
    step.replace(step.find("{step}"), 6, std::to_string(m.step));
    add(lines, step, count_color);
    return lines;
}

void draw_panel(const std::vector<panelline>& lines, const sidepanel& place,
                const std::uint32_t colors[16], const surface& out) {
    if (place.width <= 0 || place.height <= 0) return;
    fill(out, place.x, place.y, place.width, place.height, colors[0]);
    const int s = place.scale;
    const int left = place.x + margin_cells * cell * s;
    const int inner = place.width - 2 * margin_cells * cell * s;
    int top = place.y + margin_cells * cell * s;
    for (const panelline& l : lines) {
        // A line that would cross the panel's bottom ends the drawing, so no row is cut through.
        if (top + line_pitch * s > place.y + place.height) break;
        if (l.bar) fill(out, left, top, inner, line_pitch * s, colors[l.bar & 15]);
        const int columns = std::min<int>(l.text.size(), inner / (cell * s));
        for (int c = 0; c < columns; ++c) {
            const std::uint8_t* glyph = bitmap_font[static_cast<unsigned char>(l.text[c])];
            for (int gy = 0; gy < cell; ++gy)
                for (int gx = 0; gx < cell; ++gx)
                    if (glyph[gy] & (0x80 >> gx))
                        fill(out, left + (c * cell + gx) * s, top + (1 + gy) * s, s, s,
                             colors[l.color & 15]);
        }
        top += line_pitch * s;
    }
}
