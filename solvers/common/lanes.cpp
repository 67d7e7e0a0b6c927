#include "lanes.h"

namespace solvers::lanes {

namespace {

SOLVERS_LANES std::uint64_t scanvalues(intreader& in, std::uint64_t most, std::int64_t* to) {
    std::int64_t* next = to;
    return scan<true>(in, most, [&](const char* text, const eight& numbers) SOLVERS_LANES {
        const digitwords d = gather(text, numbers);
        const __m512i magnitude = magnitudes(d);
        const __m512i value = _mm512_mask_sub_epi64(
            magnitude, static_cast<__mmask8>(numbers.negative), _mm512_setzero_si512(), magnitude);
        _mm512_mask_storeu_epi64(next, d.live, value);
        next += numbers.count;
    });
}

} // namespace

bool available() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

std::uint64_t readvalues(intreader& in, std::uint64_t most, std::int64_t* to) {
    return scanvalues(in, most, to);
}

} // namespace solvers::lanes
