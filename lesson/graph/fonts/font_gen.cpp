// Build-time generator of the font tables: reads 8-pixel console fonts and the two Hershey faces
// and writes one C++ source defining the tables of font_tables.h.
//
//   font_gen OUT.cpp TRIPLEX.jhf SMALL.jhf CONSOLE_FONT.psf.gz...
//
// Each code page 437 code takes its cell from our own cells of cp437.h, else from the first
// console font whose Unicode table lists the code's sign.
//
// Any fault in the data ends it with a one-line message naming the file and status 1, before
// anything is written, so a bad build never leaves half a table behind.
#include "graph/fonts/cp437.h"
#include "graph/fonts/font_tables.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using cell = std::array<std::uint8_t, 8>;

struct bad_input : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole file, unpacked when it is gzip-compressed.
std::vector<std::uint8_t> read_gzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) throw bad_input(path + ": cannot open");
    std::vector<std::uint8_t> data;
    unsigned char buffer[1 << 16];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0)
        data.insert(data.end(), buffer, buffer + got);
    gzclose(file);
    if (got < 0) throw bad_input(path + ": damaged gzip data");
    return data;
}

// A PSF1 console font: its cells and, for each code point of its Unicode table, the first cell
// that lists it.
struct console_font {
    std::vector<cell> cells;
    std::map<char32_t, std::size_t> cell_of;
};

// Reads an 8x8 PSF1 font with a Unicode table; sequences of the table are skipped.
console_font read_console_font(const std::string& path) {
    const std::vector<std::uint8_t> d = read_gzip(path);
    if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) throw bad_input(path + ": not a PSF1 font");
    const int mode = d[2];
    if (d[3] != 8) throw bad_input(path + ": cells are " + std::to_string(d[3]) + " rows, not 8");
    if (!(mode & 0x02)) throw bad_input(path + ": the font has no Unicode table");
    const std::size_t count = (mode & 0x01) ? 512 : 256;
    const std::size_t table = 4 + count * 8;
    if (d.size() < table) throw bad_input(path + ": the cells are cut short");

    console_font font;
    for (std::size_t i = 0; i < count; ++i) {
        cell c;
        std::copy_n(d.begin() + 4 + i * 8, 8, c.begin());
        font.cells.push_back(c);
    }
    std::size_t glyph = 0;
    bool in_sequence = false;
    for (std::size_t p = table; p + 1 < d.size() && glyph < count; p += 2) {
        const char32_t u = d[p] | d[p + 1] << 8;
        if (u == 0xFFFF) {
            ++glyph;
            in_sequence = false;
        } else if (u == 0xFFFE) {
            in_sequence = true;
        } else if (!in_sequence) {
            font.cell_of.emplace(u, glyph);
        }
    }
    return font;
}

std::optional<cell> cell_for(const console_font& font, char32_t u) {
    const auto it = font.cell_of.find(u);
    if (it == font.cell_of.end()) return std::nullopt;
    return font.cells[it->second];
}

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The cell of every code page 437 code.
std::array<cell, 256> cp437_cells(const std::vector<console_font>& fonts) {
    std::array<cell, 256> cells;
    for (int code = 0; code < 256; ++code) {
        std::optional<cell> found;
        for (const cp437_cell& own : cp437_own_cells)
            if (own.code == code) found = own.rows;
        for (const console_font& font : fonts)
            if (!found) found = cell_for(font, cp437_unicode[code]);
        if (!found)
            throw bad_input("no console font has a cell for code " + std::to_string(code) + " (U+" +
                            hex(cp437_unicode[code], 4) + ")");
        cells[code] = *found;
    }
    return cells;
}

// A Hershey glyph in its own units: side bearings and strokes, y downwards, 0 at mid-height.
struct hershey_glyph {
    int left = 0;
    int right = 0;
    std::vector<std::vector<std::pair<int, int>>> strokes;
};

int hershey_coordinate(char c, const std::string& where) {
    if (c < ' ' || c > '~') throw bad_input(where + ": bad coordinate character");
    return c - 'R';
}

// One glyph from its record: number (5 columns), vertex count (3), then the pairs.
hershey_glyph parse_glyph(const std::string& body, int pairs, const std::string& where) {
    hershey_glyph g;
    g.left = hershey_coordinate(body[0], where);
    g.right = hershey_coordinate(body[1], where);
    g.strokes.emplace_back();
    for (int k = 1; k < pairs; ++k) {
        const char a = body[2 * k];
        const char b = body[2 * k + 1];
        if (a == ' ' && b == 'R') {
            g.strokes.emplace_back();
            continue;
        }
        g.strokes.back().emplace_back(hershey_coordinate(a, where), hershey_coordinate(b, where));
    }
    std::erase_if(g.strokes, [](const auto& stroke) { return stroke.empty(); });
    return g;
}

// Reads a .jhf file; a record longer than one line goes on in the next lines.
std::vector<hershey_glyph> read_hershey(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw bad_input(path + ": cannot open");
    std::vector<hershey_glyph> glyphs;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::erase(line, '\r');
        if (line.empty()) continue;
        const std::string where = path + ":" + std::to_string(number);
        int pairs = 0;
        if (line.size() < 10 || std::sscanf(line.substr(5, 3).c_str(), "%3d", &pairs) != 1 ||
            pairs < 1)
            throw bad_input(where + ": not a glyph record");
        std::string body = line.substr(8);
        while (body.size() < 2u * pairs && std::getline(in, line)) {
            ++number;
            std::erase(line, '\r');
            body += line;
        }
        if (body.size() < 2u * pairs) throw bad_input(where + ": the glyph is cut short");
        glyphs.push_back(parse_glyph(body, pairs, where));
    }
    return glyphs;
}

struct stroke_table {
    std::vector<stroke_glyph> glyphs;
    std::vector<stroke_point> points;
};

// Moves a side bearing that the ink passes out to the ink, leaving the gap of the other side,
// so that the advance always takes in the whole glyph.
void fit_bearings(hershey_glyph& g) {
    if (g.strokes.empty()) return;
    int ink_left = g.right;
    int ink_right = g.left;
    for (const auto& stroke : g.strokes)
        for (const auto& [x, y] : stroke) {
            ink_left = std::min(ink_left, x);
            ink_right = std::max(ink_right, x);
        }
    if (ink_left < g.left) g.left = ink_left - std::max(0, g.right - ink_right);
    if (ink_right > g.right) g.right = ink_right + std::max(0, ink_left - g.left);
}

// Codes 32..126 of a face in em units (font_tables.h). A lone point becomes a stroke of two
// equal points, so that every stroke is drawn as lines.
stroke_table stroke_table_of(std::vector<hershey_glyph> glyphs, const std::string& path) {
    if (glyphs.size() < stroke_count)
        throw bad_input(path + ": " + std::to_string(glyphs.size()) +
                        " glyphs, the codes 32..126 need 95");
    stroke_table table;
    for (int i = 0; i < stroke_count; ++i) {
        hershey_glyph& g = glyphs[i];
        fit_bearings(g);
        const std::string which = path + ": the glyph of code " + std::to_string(stroke_first + i);
        // x counts from the left edge up to the advance and must never read as pen_up.
        if (g.right < g.left || g.right - g.left >= pen_up)
            throw bad_input(which + " has a bad advance");
        const std::size_t first = table.points.size();
        for (const auto& stroke : g.strokes) {
            if (table.points.size() > first) table.points.push_back({pen_up, 0});
            for (const auto& [x, y] : stroke) {
                if (y < -stroke_em / 2 || y > stroke_em / 2)
                    throw bad_input(which + " reaches outside the em");
                const stroke_point p{static_cast<std::uint8_t>(x - g.left),
                                     static_cast<std::uint8_t>(y + stroke_em / 2)};
                table.points.push_back(p);
                if (stroke.size() == 1) table.points.push_back(p);
            }
        }
        if (table.points.size() > 0xFFFF) throw bad_input(path + ": too many points");
        table.glyphs.push_back({static_cast<std::uint8_t>(g.right - g.left),
                                static_cast<std::uint16_t>(first),
                                static_cast<std::uint16_t>(table.points.size() - first)});
    }
    return table;
}

void write_bitmap_font(std::ostream& out, const std::array<cell, 256>& cells) {
    out << "const std::uint8_t bitmap_font[256][8] = {\n";
    for (int code = 0; code < 256; ++code) {
        out << "    {";
        for (int row = 0; row < 8; ++row)
            out << (row ? ", " : "") << "0x" << hex(cells[code][row], 2);
        out << "}, // " << code << "\n";
    }
    out << "};\n\n";
}

void write_stroke_font(std::ostream& out, const std::string& name, const stroke_table& table) {
    out << "static const stroke_point " << name << "_points[] = {\n";
    for (std::size_t i = 0; i < table.points.size(); ++i)
        out << (i % 8 ? " " : "    ") << "{" << int(table.points[i].x) << ", "
            << int(table.points[i].y) << "}," << (i % 8 == 7 ? "\n" : "");
    out << "\n};\n\nconst stroke_font " << name << "_font = {\n    {\n";
    for (std::size_t i = 0; i < table.glyphs.size(); ++i)
        out << "        {" << int(table.glyphs[i].advance) << ", " << table.glyphs[i].first << ", "
            << table.glyphs[i].count << "}, // " << stroke_first + i << "\n";
    out << "    },\n    " << name << "_points,\n};\n\n";
}

// Writes through a temporary file, so that the output is either whole or absent.
void write_file(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out.flush()) throw bad_input(temporary + ": cannot write");
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) throw bad_input(path + ": cannot write");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: font_gen OUT.cpp TRIPLEX.jhf SMALL.jhf CONSOLE_FONT.psf.gz...\n";
        return 1;
    }
    try {
        const stroke_table triplex = stroke_table_of(read_hershey(argv[2]), argv[2]);
        const stroke_table small = stroke_table_of(read_hershey(argv[3]), argv[3]);
        std::vector<console_font> fonts;
        std::string sources = std::string(argv[2]) + ", " + argv[3];
        for (int i = 4; i < argc; ++i) {
            fonts.push_back(read_console_font(argv[i]));
            sources += std::string(", ") + argv[i];
        }
        const std::array<cell, 256> cells = cp437_cells(fonts);

        std::ostringstream out;
        out << "// Generated by font_gen from " << sources << ".\n#include \"graph/fonts/font_tables.h\"\n\n";
        write_bitmap_font(out, cells);
        write_stroke_font(out, "triplex", triplex);
        write_stroke_font(out, "small", small);
        write_file(argv[1], out.str());
    } catch (const bad_input& e) {
        std::cerr << "font_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
