// Writes the program's icon, 32x32, as a data: address of a PNG image on standard output, for
// the page to carry in its own file: the browser then asks the server for no icon of its own.
// Run by the build under node; the PNG is uncompressed, which for an icon this small costs
// about 3 kB in the page.
#include "bile/icon.h"
#include "graph/icon.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<std::uint8_t>;

void put32(bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void chunk(bytes& out, const char* type, const bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// The rows, each with filter 0, in one zlib stream of stored blocks.
bytes zlib_stored(const bytes& raw) {
    bytes z = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(n & 0xFF);
        z.push_back(n >> 8);
        z.push_back(~n & 0xFF);
        z.push_back((~n >> 8) & 0xFF);
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

bytes png(const iconimage& icon) {
    bytes raw;
    for (int y = 0; y < icon.size; ++y) {
        raw.push_back(0);
        for (int x = 0; x < icon.size; ++x) {
            const std::uint32_t p = icon.argb[static_cast<std::size_t>(y) * icon.size + x];
            for (int shift = 16; shift >= 0; shift -= 8) raw.push_back((p >> shift) & 0xFF);
        }
    }
    bytes header;
    put32(header, icon.size);
    put32(header, icon.size);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, no interlace
    bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlib_stored(raw));
    chunk(out, "IEND", {});
    return out;
}

std::string base64(const bytes& in) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, in.size() - i);
        std::uint32_t v = in[i] << 16;
        if (n > 1) v |= in[i + 1] << 8;
        if (n > 2) v |= in[i + 2];
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

} // namespace

int main() {
    seticon();
    std::printf("data:image/png;base64,%s\n", base64(png(icon_image(32))).c_str());
    return 0;
}
