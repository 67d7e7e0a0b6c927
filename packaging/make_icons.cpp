// Writes the program's icon as PNG pictures for the desktop's icon theme:
//     make_icons DIR SIZE...
// gives DIR/SIZExSIZE/apps/quendaro.png for each size. Run at build time.
#include "bile/icon.h"
#include "graph/icon.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool write_icon(const std::string& path, const iconimage& icon) {
    std::vector<png_byte> rgba;
    rgba.reserve(icon.argb.size() * 4);
    // Each pixel is one number with alpha in its top byte, while PNG_FORMAT_RGBA wants the bytes
    // in the order red, green, blue, alpha: 0xFF102030 becomes 10 20 30 FF.
    for (const std::uint32_t px : icon.argb)
        for (const int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<png_byte>(px >> shift));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(icon.size);
    image.height = static_cast<png_uint_32>(icon.size);
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that the rows lie packed, with no padding between them.
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// A size is a whole number from 1 to 1024.
bool parse_size(const char* text, int& size) {
    const std::string s = text;
    // With digits only and at most four of them, stoi can neither throw nor overflow; 0 and 1025
    // to 9999 get past here and fail the range test below.
    if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    size = std::stoi(s);
    return size >= 1 && size <= 1024;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    seticon();
    // Sizes are taken in order, so a bad one ends the run with the pictures before it already
    // written.
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        if (!parse_size(argv[i], size)) {
            std::fprintf(stderr, "make_icons: '%s' is not a size from 1 to 1024\n", argv[i]);
            return 2;
        }
        // Built from the parsed number, not the argument's text, so "048" goes to 48x48.
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = dir / name / "apps";
        std::error_code ec;
        std::filesystem::create_directories(apps, ec);
        const std::string path = (apps / "quendaro.png").string();
        if (ec || !write_icon(path, icon_image(size))) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
