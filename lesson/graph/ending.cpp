// Ending the program at once. No exit handler runs on this road, so what an ordinary exit would
// do for the program is done here: the backend completes its files, the streams are flushed,
// and a build with the leak checker looks for leaks.
#include "graph/backend.h"
#include "graph/graph.h"

#include <cstdio>
#include <cstdlib>

// Present only in a build with the leak checker.
extern "C" [[gnu::weak]] void __lsan_do_leak_check();

void end_program(int code) {
    if (const backend* b = active_backend()) b->finish();
    std::fflush(nullptr);
    if (__lsan_do_leak_check) __lsan_do_leak_check();
    std::_Exit(code);
}
