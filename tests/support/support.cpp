/*
 * Runs the program under test in two ways and turns what it leaves behind into values that tests
 * can compare. run_quendaro starts the real binary through the shell in a fresh directory and
 * collects its exit code, output and trace, which texts_of and parse_drawn then take apart.
 * start_headless instead opens the graphics layer inside the test process, where count_color can
 * read the pixels directly. Both hand over the input script as a file and choose the headless
 * screen through environment variables.
 */
#include "support.h"

#include "graph/graph.h"
#include "graph/palette.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

// A file that cannot be opened reads as an empty string, so a run that wrote no trace compares
// equal to "".
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The language variables set but empty, which counts as unset: a run speaks Romanian whatever
// the environment the tests run in, unless its setup chooses otherwise.
const std::string language_unset = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG= ";

} // namespace

std::string scratch_dir() {
    std::string templ = (std::filesystem::temp_directory_path() / "quendaro-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    if (!mkdtemp(templ.data())) std::abort();
    return templ;
}

run_result run_quendaro(const std::string& script, const run_setup& setup) {
    run_result r;
    r.dir = scratch_dir();
    spit(r.dir + "/script", script);
    // With XFSZ ignored, which exec preserves, a write beyond a file size limit fails with an
    // error instead of killing the program.
    const std::string limits =
        setup.limits.empty() ? "" : "trap '' XFSZ; ulimit " + setup.limits + "; ";
    // The cd comes first so that relative names, such as a snapshot's menu.png, land in the run's
    // directory. setup.env follows the emptied language variables because the later assignment
    // wins. setup.args stays unquoted, so the shell splits "--speed 2" into two arguments.
    const std::string cmd = "cd '" + r.dir + "' && (" + limits +
                            "QUENDARO_VIDEO=headless QUENDARO_INPUT='" + setup.input +
                            "' QUENDARO_TRACE='" + setup.trace + "' " + language_unset + setup.env +
                            " exec '" + QUENDARO_BIN "' " + setup.args + ") >out 2>err";
    const int status = std::system(cmd.c_str());
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(r.dir + "/out");
    r.err = slurp(r.dir + "/err");
    r.trace = slurp(r.dir + "/trace");
    return r;
}

run_setup with_args(const std::string& args) {
    run_setup setup;
    setup.args = args;
    return setup;
}

run_setup with_env(const std::string& env) {
    run_setup setup;
    setup.env = env;
    return setup;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Drops the clock before the first space, so runs at different speeds can be compared by their
// texts alone.
std::vector<std::string> texts_of(const std::string& trace) {
    std::vector<std::string> texts;
    for (const auto& l : lines_of(trace)) {
        const auto space = l.find(' ');
        if (space != std::string::npos && l.compare(space + 1, 5, "text ") == 0)
            texts.push_back(l.substr(space + 1));
    }
    return texts;
}

bool parse_drawn(const std::string& l, drawn& out) {
    std::vector<std::string> f;
    std::size_t at = 0;
    // Cuts nine fields at single spaces and leaves the rest whole, so " de mai jos:" keeps its
    // leading space and an empty text is accepted.
    while (f.size() < 9) {
        const std::size_t sp = l.find(' ', at);
        if (sp == std::string::npos) return false;
        f.push_back(l.substr(at, sp - at));
        at = sp + 1;
    }
    if (f[1] != "text") return false;
    out = {std::stol(f[0]), std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5]),
           std::stoi(f[6]), std::stoi(f[7]), std::stoi(f[8]), l.substr(at)};
    return true;
}

std::vector<std::uint8_t> read_snapshot(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    if (image.width != screen_width || image.height != screen_height) return {};
    std::vector<std::uint8_t> indices(screen_width * screen_height);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::uint32_t c = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
        std::size_t k = 0;
        while (k < palette.size() && palette[k] != c) ++k;
        // Colours must match a palette entry exactly; one stray pixel makes the whole snapshot
        // come back empty.
        if (k == palette.size()) return {};
        indices[i] = static_cast<std::uint8_t>(k);
    }
    return indices;
}

void start_headless(const std::string& script) {
    // One directory serves the whole process, and each call overwrites the script in it.
    static std::string dir = scratch_dir();
    spit(dir + "/script", script);
    setenv("QUENDARO_VIDEO", "headless", 1);
    setenv("QUENDARO_INPUT", (dir + "/script").c_str(), 1);
    unsetenv("QUENDARO_TRACE");
    int gd = 0, gm = 0;
    InitGraph(gd, gm, "");
}

int count_color(int x1, int y1, int x2, int y2, int color) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == color;
    return n;
}
