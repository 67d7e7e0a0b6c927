// What the headless screen does when its own files let it down: a trace that cannot be written,
// a script that cannot be read, a bad line, and a script far larger than memory would hold.
#include "lesson_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace {

// A whole lesson from the menu back to the menu and out: a trace of about four kilobytes.
std::string whole_lesson() {
    return choose(1) + count(3) + balls({1, 2, 3}) + waits(7) + exit_click;
}

TEST(HeadlessTrace, DeviceWithNoRoomEndsTheProgramAtItsFirstLine) {
    const run_result r =
        run_quendaro(exit_click, {.input = "script", .trace = "/dev/full", .limits = ""});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "trace /dev/full: cannot write it: No space left on device\n");
}

TEST(HeadlessTrace, FileThatStopsGrowingEndsTheLessonWithWhatWasWritten) {
    const run_result whole = run_quendaro(whole_lesson());
    ASSERT_EQ(whole.exit_code, 0) << whole.err;
    ASSERT_GT(whole.trace.size(), 2048u);
    const run_result cut = run_quendaro(whole_lesson(), {.limits = "-f 4"});
    EXPECT_EQ(cut.exit_code, 3);
    EXPECT_EQ(cut.err, "trace trace: cannot write it: File too large\n");
    EXPECT_EQ(cut.trace, whole.trace.substr(0, 2048));
}

struct unreadable {
    const char* name;
    std::string input;
    std::string err;
};

void PrintTo(const unreadable& c, std::ostream* os) {
    *os << c.name;
}

const unreadable unreadables[] = {
    {"Directory", ".", "input script .: cannot read it: Is a directory\n"},
    {"FileWhoseReadFails", "/proc/self/mem",
     "input script /proc/self/mem: cannot read it: Input/output error\n"},
    {"Missing", "missing", "input script missing: cannot open it: No such file or directory\n"},
};

class UnreadableScript : public testing::TestWithParam<unreadable> {};

TEST_P(UnreadableScript, IsNoEmptyScript) {
    const run_result r =
        run_quendaro(exit_click, {.input = GetParam().input, .trace = "trace", .limits = ""});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.trace, "");
}

INSTANTIATE_TEST_SUITE_P(Scripts, UnreadableScript, testing::ValuesIn(unreadables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessScript, BadLineIsShownShortWithItsControlBytesEscaped) {
    // A terminal would take the raw line for a title change and a bell.
    const std::string start = "snap \x1b]0;title\x07";
    const std::string line = start + std::string(1 << 20, 'x') + " more";
    const run_result r = run_quendaro("# a comment\n" + line + "\n");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "input script line 2: cannot read \"snap \\x1b]0;title\\x07" +
                         std::string(80 - start.size(), 'x') + "...\"\n");
}

TEST(HeadlessScript, BadLineEndsTheRunWhenTheScriptReachesIt) {
    const run_result r = run_quendaro("move 540 420\nsnap menu.png\nmove 1\n" + exit_click);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "input script line 3: cannot read \"move 1\"\n");
    EXPECT_TRUE(std::filesystem::exists(r.dir + "/menu.png"));
}

TEST(HeadlessMemory, ScriptFarLargerThanTheMemoryAllowedRuns) {
    // Ten megabytes of clicks beside every button, under a cap of 64 MB on the program's data.
    std::string script;
    for (int i = 0; i < 1000000; ++i) script += "click 1 1\n";
    const run_result r = run_quendaro(script + exit_click, {.limits = "-d 65536"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

} // namespace
