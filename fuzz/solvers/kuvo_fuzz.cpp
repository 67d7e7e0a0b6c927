// Fuzz target: kuvo on any text. What it accepts must give the very bytes of its
// reference transcription when the range is narrow enough for the reference's trial
// division, and for wider ranges the search must agree with the sieve; what it refuses
// must be refused with a place and a message.
#include "fuzzcheck.h"
#include "kuvo.h"
#include "reference/reference.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view text = fuzzcheck::textof(data, size);
    std::string fast;
    try {
        fast = kuvo::kuvo(text);
    } catch (const solvers::badinput& bad) {
        fuzzcheck::refusal(bad, text);
        return 0;
    }
    solvers::intreader in{text};
    const std::int64_t a = solvers::readint(in, -2147483648LL, 2147483647, [] { return ""; });
    const std::int64_t b = solvers::readint(in, -2147483648LL, 2147483647, [] { return ""; });
    if (b - a <= 300) {
        fuzzcheck::expect(fast == reference::kuvo(text), "kuvo differs from its reference");
        return 0;
    }
    const std::int64_t lo = std::max<std::int64_t>(a, 1), hi = std::min(b, kuvo::most);
    if (hi - lo + 1 >= 720720 && hi - lo + 1 <= 2000000)
        fuzzcheck::expect(kuvo::searchrange(lo, hi) == kuvo::sieverange(lo, hi),
                          "kuvo's search differs from its sieve");
    return 0;
}
