#include "memberlanes.h"

#include "decimallanes.h"

namespace tarvek2 {

namespace {

SOLVERS_LANES char* write(char* to, std::span<const std::uint32_t> run, const numbers& got,
                          std::uint16_t tag) {
    alignas(64) std::int64_t values[8];
    unsigned filled = 0;
    for (const std::uint32_t p : run) {
        values[filled] = got.s[p];
        filled += got.tags[p] == tag;
        if (filled < 8) continue;
        to = solvers::lanes::writeeight(to, _mm512_load_si512(values), 8);
        filled = 0;
    }
    return solvers::lanes::writeeight(to, _mm512_load_si512(values), filled);
}

} // namespace

char* writetagged(char* to, std::span<const std::uint32_t> run, const numbers& got,
                  std::uint16_t tag) {
    return write(to, run, got, tag);
}

} // namespace tarvek2
