// What the headless screen does when its own files let it down: a trace that cannot be written
// or would overwrite the script, a script that cannot be read, a bad line, a snapshot that
// cannot be written, and scripts far larger than memory would hold.
#include "lesson_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string, so a test that expects some text fails on it as well.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names in a directory, sorted.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; the expected lists in the tests are written in sorted order.
    std::sort(names.begin(), names.end());
    return names;
}

// A whole lesson from the menu back to the menu and out: a trace of about four kilobytes.
std::string whole_lesson() {
    // Run twice by FileThatStopsGrowingEndsTheLessonWithWhatWasWritten, which compares the two
    // traces byte for byte. The same script must therefore give the same trace every time.
    return choose(1) + count(3) + balls({1, 2, 3}) + waits(7) + exit_click;
}

TEST(HeadlessTrace, DeviceWithNoRoomEndsTheProgramAtItsFirstLine) {
    // The script by itself would end normally, so the exit code 3 can come only from the trace.
    const run_result r =
        run_quendaro(exit_click, {.input = "script", .trace = "/dev/full", .limits = ""});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "trace /dev/full: cannot write it: No space left on device\n");
}

TEST(HeadlessTrace, FileThatStopsGrowingEndsTheLessonWithWhatWasWritten) {
    const run_result whole = run_quendaro(whole_lesson());
    ASSERT_EQ(whole.exit_code, 0) << whole.err;
    // The uncut trace must be longer than the limit, or the second run would never reach it and
    // the test would prove nothing.
    ASSERT_GT(whole.trace.size(), 2048u);
    // The limit is 4 blocks of 512 bytes, 2048 in all, which is where the expected trace is cut.
    // Passing such a limit also raises a signal that kills a process by default, so the program
    // must survive it to report the error and exit with 3.
    const run_result cut = run_quendaro(whole_lesson(), {.limits = "-f 4"});
    EXPECT_EQ(cut.exit_code, 3);
    EXPECT_EQ(cut.err, "trace trace: cannot write it: File too large\n");
    EXPECT_EQ(cut.trace, whole.trace.substr(0, 2048));
}

// A trace at the script's own file would empty the script before a line of it is read.
struct trace_on_script {
    const char* name;
    // Appended to the directory as it stands. Joining paths does not tidy them, so "./script"
    // stays a different spelling of the same file.
    const char* trace; // beside the script, which is "script"
};

void PrintTo(const trace_on_script& c, std::ostream* os) {
    *os << c.name;
}

class TraceOnTheScript : public testing::TestWithParam<trace_on_script> {};

TEST_P(TraceOnTheScript, IsRefusedAndTheScriptKept) {
    const fs::path dir = scratch_dir();
    const std::string script = "snap menu.png\n" + exit_click;
    std::ofstream(dir / "script") << script;
    // The target of a symbolic link is resolved from the directory of the link, so the bare name
    // is right here. The hard link below needs the full path, as it is resolved from the current
    // directory.
    fs::create_symlink("script", dir / "symlink");
    // A hard link has a path of its own that leads back to no other, so comparing resolved names
    // would miss it. Only the identity of the file itself gives it away.
    fs::create_hard_link(dir / "script", dir / "hardlink");
    const std::string trace = (dir / GetParam().trace).string();
    const run_result r =
        run_quendaro("", {.input = (dir / "script").string(), .trace = trace, .limits = ""});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "trace " + trace + ": cannot create the file: it is the input script\n");
    // The check has to come before the trace is opened for writing, since that opening would
    // already have emptied the script.
    EXPECT_EQ(slurp(dir / "script"), script);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"hardlink", "script", "symlink"}));
}

INSTANTIATE_TEST_SUITE_P(Names, TraceOnTheScript,
                         testing::Values(trace_on_script{"SameName", "script"},
                                         trace_on_script{"OtherSpelling", "./script"},
                                         trace_on_script{"SymbolicLink", "symlink"},
                                         trace_on_script{"HardLink", "hardlink"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here script and trace are the same file too, but a device has no contents to lose, so the pair
// is accepted. The run then fails only because an empty script ends before any exit click.
TEST(HeadlessTrace, DeviceMayBeBothTheScriptAndTheTrace) {
    const run_result r =
        run_quendaro("", {.input = "/dev/null", .trace = "/dev/null", .limits = ""});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "input script ended\n");
}

struct unreadable {
    const char* name;
    std::string input;
    std::string err;
};

void PrintTo(const unreadable& c, std::ostream* os) {
    *os << c.name;
}

// The first two can be opened and fail only at the first read: a directory cannot be read as a
// file, and nothing is mapped at the start of the process's memory. Without a check after reading,
// both would pass for empty scripts. The third fails at the opening.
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
    // Nothing was traced, so the failure came before the screen recorded anything.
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
    // The picture exists, so the lines before the bad one were carried out. The script is not
    // checked as a whole beforehand.
    EXPECT_TRUE(std::filesystem::exists(r.dir + "/menu.png"));
}

// A snapshot that cannot be written ends the run with one line and leaves no file behind, not
// even a part of one.
struct failing_snap {
    const char* name;
    const char* file;
    const char* limits;
};

void PrintTo(const failing_snap& c, std::ostream* os) {
    *os << c.name;
}

class FailingSnapshot : public testing::TestWithParam<failing_snap> {};

TEST_P(FailingSnapshot, EndsTheRunWithOneLineAndNoFile) {
    const failing_snap& c = GetParam();
    const run_result r = run_quendaro(std::string("snap ") + c.file + "\n" + exit_click,
                                      {.input = "script", .trace = "trace", .limits = c.limits});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, std::string("snap ") + c.file + ": cannot write the file\n");
    // These four belong to any such run. A half-written picture or a temporary file left behind
    // would show up as a fifth name.
    EXPECT_EQ(names_in(r.dir), (std::vector<std::string>{"err", "out", "script", "trace"}));
}

// The size limit holds for the trace as well, so the run must stay short enough to keep its trace
// below 2048 bytes. Otherwise the trace would fail first, with another message.
INSTANTIATE_TEST_SUITE_P(Snapshots, FailingSnapshot,
                         testing::Values(failing_snap{"DeviceWithNoRoom", "/dev/full", ""},
                                         failing_snap{"FileThatStopsGrowing", "menu.png", "-f 4"},
                                         failing_snap{"MissingDirectory", "nowhere/menu.png", ""},
                                         failing_snap{"Directory", ".", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Snapshot, PictureThatCannotBeWrittenLeavesTheOldOneWhole) {
    const fs::path dir = scratch_dir();
    std::ofstream(dir / "menu.png") << "the old picture";
    // The picture goes to a directory of its own by its full path, so the files of the run do not
    // mix with the names checked below.
    const run_result r = run_quendaro("snap " + (dir / "menu.png").string() + "\n" + exit_click,
                                      {.input = "script", .trace = "trace", .limits = "-f 4"});
    EXPECT_EQ(r.exit_code, 3);
    // Opening the old picture for writing would have emptied it. It survives only if the new one
    // is completed elsewhere before taking its place.
    EXPECT_EQ(slurp(dir / "menu.png"), "the old picture");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"menu.png"});
}

TEST(Snapshot, ReplacesTheFileALinkNamesKeepingItsPermissions) {
    const fs::path dir = scratch_dir();
    std::ofstream(dir / "menu.png") << "the old picture";
    // Read and write for the owner, read for the group: 0640. A new file under the common umask of
    // 022 would get 0644, so permissions that were not carried over would be noticed.
    fs::permissions(dir / "menu.png",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("menu.png", dir / "link.png");
    const run_result r = run_quendaro("snap " + (dir / "link.png").string() + "\n" + exit_click);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Renaming a finished picture onto the path given would replace the link by a plain file; the
    // link has to be followed first.
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    // One entry per pixel, 307200 in all, so the file behind the link now holds a full picture.
    EXPECT_EQ(read_snapshot((dir / "menu.png").string()).size(), 640u * 480u);
    EXPECT_EQ(fs::status(dir / "menu.png").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"link.png", "menu.png"}));
}

TEST(HeadlessMemory, LineThatNeverEndsIsABadLine) {
    // Zeros without end, under a cap of 64 MB on the program's data.
    const run_result r =
        run_quendaro("", {.input = "/dev/zero", .trace = "trace", .limits = "-d 65536"});
    std::string zeros;
    // Each of the 80 zero bytes shown becomes the four characters \x00. The device never sends a
    // newline, so the reader must give up on a line at some length instead of storing it to its
    // end.
    for (int i = 0; i < 80; ++i) zeros += "\\x00";
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "input script line 1: cannot read \"" + zeros + "...\"\n");
}

TEST(HeadlessMemory, ScriptFarLargerThanTheMemoryAllowedRuns) {
    // Ten megabytes of clicks beside every button, under a cap of 64 MB on the program's data.
    std::string script;
    for (int i = 0; i < 1000000; ++i) script += "click 1 1\n";
    const run_result r = run_quendaro(script + exit_click, {.limits = "-d 65536"});
    // Zero means that the exit click on the very last line was reached; a script that runs out
    // before it ends with 3.
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

} // namespace
