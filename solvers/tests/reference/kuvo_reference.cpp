#include "reference.h"

#include <cmath>
#include <sstream>

namespace reference {

std::string kuvo(std::string_view input) {
    std::istringstream f{std::string(input)};
    f.unsetf(std::ios::basefield);
    int a = 0, b = 0;
    f >> a >> b;

    long long nrdiv = 0, min = 1000000001, contor = 0;
    for (long long i = b; i >= a; --i) {
        // Numbers above 1000000000 are examined first, never fall below min and so never
        // qualify; they are passed over without counting their divisors.
        if (i < 1 || i > 1000000000) continue;
        long long nd = 0;
        for (long long d = 1; d * d <= i; ++d)
            if (i % d == 0) ++nd;
        auto r = static_cast<long long>(std::sqrt(static_cast<double>(i)));
        while (r * r > i) --r;
        while ((r + 1) * (r + 1) <= i) ++r;
        nd = r * r == i ? 2 * nd - 1 : 2 * nd;
        if (nd >= nrdiv && i < min) {
            if (nd > nrdiv) contor = 0;
            nrdiv = nd;
            min = i;
        }
        if (nd == nrdiv) ++contor;
    }

    std::ostringstream out;
    out << min << ' ' << nrdiv << ' ' << contor;
    return out.str();
}

} // namespace reference
