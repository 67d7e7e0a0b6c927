// Fuzz target: trolm on any text. What it accepts must give the very bytes of its
// reference transcription; what it refuses must be refused with a place and a message.
#include "fuzzcheck.h"
#include "reference/reference.h"
#include "trolm.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view text = fuzzcheck::textof(data, size);
    // The codes must all stand in the text, but rows without codes need none: a count of
    // them alone could ask for any length of output. The reference also makes its table
    // at the announced size. Both are kept small.
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    solvers::intreader head{text};
    const solvers::inttoken n = solvers::nexttoken(head, 0, most);
    const solvers::inttoken k = solvers::nexttoken(head, 0, most);
    const bool counted =
        n.status == solvers::tokenstatus::ok && k.status == solvers::tokenstatus::ok;
    if (counted && k.value == 0 && n.value > 10000) return 0;
    std::string fast;
    try {
        fast = trolm::trolm(text);
    } catch (const solvers::badinput& bad) {
        fuzzcheck::refusal(bad, text);
        return 0;
    }
    fuzzcheck::expect(counted, "trolm accepted a text without its two counts");
    if ((static_cast<double>(n.value) + 1) * (static_cast<double>(k.value) + 1) > 1e6) return 0;
    fuzzcheck::expect(fast == reference::trolm(text), "trolm differs from its reference");
    return 0;
}
