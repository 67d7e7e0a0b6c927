#include "graph/headless/snapshot.h"
#include "graph/graph.h"
#include "graph/palette.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The screen as rows of RGB bytes.
std::vector<png_byte> rgb_pixels() {
    const std::uint8_t* pixels = screen_pixels();
    std::vector<png_byte> rgb(screen_width * screen_height * 3);
    for (int i = 0; i < screen_width * screen_height; ++i) {
        const std::uint32_t c = palette[pixels[i] & 0x0F];
        rgb[i * 3] = static_cast<png_byte>(c >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(c >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(c);
    }
    return rgb;
}

// Writes the picture to f and closes it; false when any of it cannot be written. libpng's
// simplified interface keeps its own recovery from a failed write inside the library, so
// nothing of the program's is jumped over.
bool write_to(std::FILE* f, const std::vector<png_byte>& rgb, bool sync) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = screen_width;
    image.height = screen_height;
    image.format = PNG_FORMAT_RGB;
    bool ok = png_image_write_to_stdio(&image, f, 0, rgb.data(), 0, nullptr) != 0;
    ok = std::fflush(f) == 0 && ok;
    if (sync) ok = fsync(fileno(f)) == 0 && ok;
    return std::fclose(f) == 0 && ok;
}

// Permission bits for a new picture: the read and write bits of the file it replaces, or what
// a plain create gives under the umask.
mode_t picture_mode(const struct stat* old) {
    if (old) return old->st_mode & 0666;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

// A picture that goes to a regular file (or to none yet) is written beside it and renamed into
// its place once whole, so a write that fails (a full disk) leaves the old file or none, never
// half a picture. Any other path (a device, a pipe) is written straight: renaming over it would
// replace its directory entry rather than write to it. A symbolic link is followed, as an
// ordinary write would.
bool write_png(const std::string& path) {
    std::string target = path;
    if (char* real = realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    struct stat old;
    const bool exists = lstat(target.c_str(), &old) == 0;
    const std::vector<png_byte> rgb = rgb_pixels();
    if (exists && !S_ISREG(old.st_mode)) {
        std::FILE* f = std::fopen(target.c_str(), "wb");
        return f && write_to(f, rgb, false);
    }
    std::string temporary = target + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    std::FILE* f =
        fchmod(fd, picture_mode(exists ? &old : nullptr)) == 0 ? fdopen(fd, "wb") : nullptr;
    if (!f) close(fd);
    if (f && write_to(f, rgb, true) && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}
