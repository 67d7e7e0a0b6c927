// Fuzz target: tarvek2 on any text. What it accepts must give the very bytes of its
// reference transcription; what it refuses must be refused with a place and a message.
#include "fuzzcheck.h"
#include "reference/reference.h"
#include "tarvek2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // At most some two thousand numbers, so that the reference's exchange sort stays quick.
    if (size > 4096) return 0;
    const std::string_view text = fuzzcheck::textof(data, size);
    std::string fast;
    try {
        fast = tarvek2::tarvek2(text);
    } catch (const solvers::badinput& bad) {
        fuzzcheck::refusal(bad, text);
        return 0;
    }
    fuzzcheck::expect(fast == reference::tarvek2(text), "tarvek2 differs from its reference");
    return 0;
}
