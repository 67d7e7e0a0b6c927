#include "kuvo.h"

#include "intreader.h"
#include "solverfile.h"
#include "writeint.h"

#include <algorithm>

namespace kuvo {

namespace {

// Narrower ranges are sieved. A range this wide holds a multiple of 720720, which has 240
// divisors, so its search finds numbers before the target drops low; and from this width
// on the search is the faster.
constexpr std::int64_t sievewidth = 720720;

} // namespace

kuvoresult kuvorange(std::int64_t a, std::int64_t b) {
    const std::int64_t lo = std::max<std::int64_t>(a, 1);
    const std::int64_t hi = std::min(b, most);
    if (lo > hi) return kuvoresult{};
    return hi - lo + 1 < sievewidth ? sieverange(lo, hi) : searchrange(lo, hi);
}

void kuvo(solvers::intreader& in, solvers::output& out) {
    const std::int64_t least = -2147483648LL, largest = 2147483647;
    const std::int64_t a = solvers::readint(in, least, largest, [] { return std::string("a"); });
    const std::int64_t b = solvers::readint(in, least, largest, [] { return std::string("b"); });
    const kuvoresult r = kuvorange(a, b);
    solvers::writeint(out.bytes, r.min);
    out.bytes += ' ';
    solvers::writeint(out.bytes, r.nrdiv);
    out.bytes += ' ';
    solvers::writeint(out.bytes, r.contor);
}

std::string kuvo(std::string_view input) {
    return solvers::solvetext(kuvo, input);
}

} // namespace kuvo
