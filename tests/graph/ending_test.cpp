// Ending the program at once, as Escape in a lesson and every failure of the headless screen do:
// no exit handler runs there, and still a build with the leak checker looks for leaks.
#include "graph/graph.h"
#include "support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

// Present only in a build with the leak checker.
extern "C" [[gnu::weak]] void __lsan_do_leak_check();

namespace {

void* volatile last = nullptr;

// Blocks that no pointer reaches any more.
[[gnu::noinline]] void leak() {
    for (int i = 0; i < 16; ++i) last = std::malloc(1000);
    last = nullptr;
}

bool failed_exit(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

TEST(EndProgramDeath, FindsLeaksWhereTheBuildChecksForThem) {
    if (!__lsan_do_leak_check) GTEST_SKIP() << "this build has no leak checker";
    start_headless("");
    EXPECT_EXIT(
        {
            leak();
            end_program(0);
        },
        failed_exit, "LeakSanitizer");
}

} // namespace
