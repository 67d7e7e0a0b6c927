// The command line of the four programs as a user types it: help, version, the options of
// quendaro, and what is refused, with the exit codes. Each run happens in a directory of its
// own that holds what the program would otherwise work on, so a refused command line can be
// seen to have done nothing.
#include "version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One row describes one program. run() builds the directory and the shell command from it, and the
// tests hold rows by pointer, so a row can be told by its address.
struct program {
    const char* name;
    const char* binary;
    const char* env;                          // put before the command
    // The map keeps the names in order, and untouched() relies on that when its list is compared
    // with the sorted one from run().
    std::map<std::string, std::string> files; // what the directory holds before the run
    // Must not be one of files: EndOfOptionsAloneRunsAsWithout adds it to their names and expects
    // each name once.
    const char* output;                       // the file a run that goes on writes
    // Each is looked for as a plain substring of the help, so it must match the wording there
    // exactly, spaces and commas included.
    std::vector<std::string> mentions;        // what its help must speak of
};

// quendaro runs on the headless screen and leaves at once through the exit button.
const program quendaro{"quendaro",
                       QUENDARO_BIN,
                       "QUENDARO_VIDEO=headless QUENDARO_INPUT=script QUENDARO_TRACE=trace",
                       {{"script", "click 540 420\n"}},
                       "trace",
                       {"--scale", "--fullscreen", "--speed", "0.25, 0.5, 1, 2 or 4", "--help",
                        "--version", "QUENDARO_SCALE", "QUENDARO_VIDEO", "QUENDARO_INPUT",
                        "QUENDARO_TRACE", "Exit status"}};
// These three need no variables. Their input lies in the current directory, and a run that goes on
// leaves its output file beside it.
const program tarvek2{
    "tarvek2",    TARVEK2_BIN,
    "",           {{"tarvek.in", "3 12 21 3\n"}},
    "tarvek.out", {"--help", "--version", "tarvek.in", "tarvek.out", "Exit status"}};
const program trolm{"trolm",     TROLM_BIN,
                    "",          {{"trolm.in", "2 1\n5\n5\n"}},
                    "trolm.out", {"--help", "--version", "trolm.in", "trolm.out", "Exit status"}};
const program kuvo{"kuvo",     KUVO_BIN,
                   "",         {{"kuvo.in", "1 10\n"}},
                   "kuvo.out", {"--help", "--version", "kuvo.in", "kuvo.out", "Exit status"}};

// Pointers rather than copies: VersionIsTheSuiteVersion compares addresses to tell quendaro from
// the others.
const program* const programs[] = {&quendaro, &tarvek2, &trolm, &kuvo};

// A file that does not exist reads as an empty string, with no error. run() depends on this when
// standard output was sent elsewhere and the .out file was never made.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a test can see of a finished run. Everything is copied out, since run() deletes the
// directory and both capture files before it returns.
struct outcome {
    // Exit codes lie between 0 and 255, so -1 cannot be mistaken for one and fails every check on
    // the status.
    int status = -1;
    std::string out, err;
    std::vector<std::string> files; // what the directory holds after the run
};

// Runs the program with the command line (as the shell reads it) in a fresh directory holding
// its files; stdout names where standard output goes.
outcome run(const program& p, const std::string& args, const std::string& env = "",
            const std::string& stdout_to = "") {
    // mkdtemp writes the name it chose over the six X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/cmdline-test-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    const fs::path dir = pattern;
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the command starts.
    for (const auto& [name, text] : p.files) std::ofstream(dir / name, std::ios::binary) << text;
    // The captures lie beside the directory, not in it. Inside, they would turn up in the list of
    // files and no directory would ever look untouched.
    const fs::path out = dir.string() + ".out", err = dir.string() + ".err";
    // The args stay unquoted so that the shell splits them: --scale 2 arrives as two arguments,
    // while '1 10' with its own quotes arrives as one. The variables stand before the binary and
    // so hold for that command alone. Because of the cd, a relative path to the binary would be
    // looked up from the new directory. Standard input is /dev/null, so a program that reads it
    // meets the end at once instead of waiting.
    const std::string command = "cd '" + dir.string() + "' && " + p.env + " " + env + " '" +
                                p.binary + "' " + args + " >'" +
                                (stdout_to.empty() ? out.string() : stdout_to) + "' 2>'" +
                                err.string() + "' </dev/null";
    // This is the wait status of the shell, not yet an exit code. The shell passes on the exit
    // code of the program, as that is the last command it runs.
    const int status = std::system(command.c_str());
    outcome o{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err), {}};
    // Only the top level is listed, and a subdirectory would count as one more name.
    for (const auto& entry : fs::directory_iterator(dir))
        o.files.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, and the tests compare whole vectors.
    std::sort(o.files.begin(), o.files.end());
    fs::remove_all(dir);
    // When standard output went to another place this file does not exist; remove then just
    // returns false.
    fs::remove(out);
    fs::remove(err);
    return o;
}

// The files of the directory before any run.
std::vector<std::string> untouched(const program& p) {
    // The names come out sorted because the map is, which makes the list directly comparable with
    // outcome::files.
    std::vector<std::string> names;
    for (const auto& [name, text] : p.files) names.push_back(name);
    return names;
}

// Gives the last part of the test name, as in Programs/EveryProgram.VersionIsTheSuiteVersion/kuvo.
// The test library demands unique names of letters, digits and underscores, which the program
// names satisfy.
std::string name_of(const testing::TestParamInfo<const program*>& info) {
    return info.param->name;
}

// Each test of this suite runs once per entry of programs, so what it expects must hold for all
// four or be derived from the row.
class EveryProgram : public testing::TestWithParam<const program*> {};

TEST_P(EveryProgram, HelpShowsUsageOptionsFilesAndExitCodesAndDoesNothingElse) {
    const program& p = *GetParam();
    const outcome o = run(p, "--help");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    // rfind with position 0 can match only at the very start, so this tests a prefix: the result
    // is 0 on a match and npos otherwise.
    EXPECT_EQ(o.out.rfind(std::string("Usage: ") + p.name + " [OPTION]", 0), 0u) << o.out;
    for (const std::string& m : p.mentions) EXPECT_NE(o.out.find(m), std::string::npos) << m;
    // The output file is absent from this list, so a program that printed its help and then went
    // on to work would fail here.
    EXPECT_EQ(o.files, untouched(p));
}

TEST_P(EveryProgram, VersionIsTheSuiteVersion) {
    const program& p = *GetParam();
    // quendaro gives its bare name, the others add the suite in brackets: kuvo prints "kuvo
    // (quendaro) " and then the version.
    const std::string expected = &p == &quendaro
                                     ? std::string("quendaro ") + suite_version
                                     : std::string(p.name) + " (quendaro) " + suite_version;
    const outcome o = run(p, "--version");
    EXPECT_EQ(o.status, 0);
    // The whole output is compared, so a second line or a missing newline fails too.
    EXPECT_EQ(o.out, expected + "\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.files, untouched(p));
}

// Help and version that cannot be written are a failure, not a success.
TEST_P(EveryProgram, HelpAndVersionThatCannotBeWrittenFail) {
    const program& p = *GetParam();
    for (const char* option : {"--help", "--version"}) {
        // /dev/full accepts being opened and fails every write for want of space. With buffered
        // output the error may show only at the flush, so a program that ignores the result of its
        // last flush would exit with 0 here.
        const outcome o = run(p, option, "", "/dev/full");
        EXPECT_EQ(o.status, 1) << option;
        // The end of the message is the system's own text for the error, so it depends on the
        // language the programs run in.
        EXPECT_EQ(o.err, std::string(p.name) +
                             ": cannot write to standard output: No space left on "
                             "device\n")
            << option;
    }
}

// The end of the options changes nothing: the program does its work as with no arguments.
TEST_P(EveryProgram, EndOfOptionsAloneRunsAsWithout) {
    const program& p = *GetParam();
    const outcome o = run(p, "--");
    EXPECT_EQ(o.status, 0) << o.err;
    std::vector<std::string> after = untouched(p);
    after.push_back(p.output);
    // run() returns its names sorted, so the added one has to be put in its place as well.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(o.files, after);
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, testing::ValuesIn(programs), name_of);

// One command line that must be turned down. The text in err leaves out the final newline, which
// the test adds; args is read by the shell, so quotes in it count.
struct refusal {
    const char* name;
    const program* p;
    const char* args;
    const char* err;
};

// The test library finds this by the type of its argument. Without it a case would be printed as
// raw bytes, pointers among them.
void PrintTo(const refusal& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public testing::TestWithParam<refusal> {};

// One line on standard error, exit code 2, and the program has not started its work.
TEST_P(Refused, WithOneLineAndExitCodeTwo) {
    const refusal& c = GetParam();
    const outcome o = run(*c.p, c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, std::string(c.err) + "\n");
    EXPECT_EQ(o.out, "");
    // For quendaro this means there is no trace file, so the refusal came before the headless
    // screen began its record.
    EXPECT_EQ(o.files, untouched(*c.p));
}

// Zero and 17 lie just outside the range 1 to 16. In "--speed 2 2" the first 2 is taken as the
// value and the second is left over. A speed must be spelled as listed, so .5 is refused though it
// equals 0.5. After "--" even --help is an ordinary argument, and --bogus before --help wins
// because the first fault decides. A value given to --help is reported differently: quendaro says
// it takes none, kuvo calls the whole word unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    testing::Values(refusal{"QuendaroUnknownOption", &quendaro, "--colour",
                            "quendaro: unknown option '--colour'; try 'quendaro --help'"},
                    refusal{"QuendaroShortOption", &quendaro, "-h",
                            "quendaro: unknown option '-h'; try 'quendaro --help'"},
                    refusal{"QuendaroStrayArgument", &quendaro, "lesson",
                            "quendaro: unexpected argument 'lesson'; try 'quendaro --help'"},
                    refusal{"QuendaroLoneDash", &quendaro, "-",
                            "quendaro: unexpected argument '-'; try 'quendaro --help'"},
                    refusal{"QuendaroArgumentAfterEndOfOptions", &quendaro, "-- --help",
                            "quendaro: unexpected argument '--help'; try 'quendaro --help'"},
                    refusal{"QuendaroStrayArgumentAfterAGoodOption", &quendaro, "--speed 2 2",
                            "quendaro: unexpected argument '2'; try 'quendaro --help'"},
                    refusal{"QuendaroScaleZero", &quendaro, "--scale 0",
                            "quendaro: --scale must be a whole number from 1 to 16, not '0'"},
                    refusal{"QuendaroScaleTooLarge", &quendaro, "--scale=17",
                            "quendaro: --scale must be a whole number from 1 to 16, not '17'"},
                    refusal{"QuendaroScaleNotANumber", &quendaro, "--scale x2",
                            "quendaro: --scale must be a whole number from 1 to 16, not 'x2'"},
                    refusal{"QuendaroScaleEmpty", &quendaro, "--scale=",
                            "quendaro: --scale must be a whole number from 1 to 16, not ''"},
                    refusal{"QuendaroScaleMissing", &quendaro, "--scale",
                            "quendaro: --scale needs a value: a whole number from 1 to 16"},
                    refusal{"QuendaroSpeedThree", &quendaro, "--speed 3",
                            "quendaro: --speed must be one of 0.25, 0.5, 1, 2, 4, not '3'"},
                    refusal{"QuendaroSpeedNotANumber", &quendaro, "--speed x",
                            "quendaro: --speed must be one of 0.25, 0.5, 1, 2, 4, not 'x'"},
                    refusal{"QuendaroSpeedWrittenOtherwise", &quendaro, "--speed=.5",
                            "quendaro: --speed must be one of 0.25, 0.5, 1, 2, 4, not '.5'"},
                    refusal{"QuendaroSpeedNegative", &quendaro, "--speed -1",
                            "quendaro: --speed must be one of 0.25, 0.5, 1, 2, 4, not '-1'"},
                    refusal{"QuendaroSpeedMissing", &quendaro, "--fullscreen --speed",
                            "quendaro: --speed needs a value: one of 0.25, 0.5, 1, 2, 4"},
                    refusal{"QuendaroBadValueAfterGoodOnes", &quendaro, "--scale 2 --speed 0",
                            "quendaro: --speed must be one of 0.25, 0.5, 1, 2, 4, not '0'"},
                    refusal{"QuendaroFullscreenWithValue", &quendaro, "--fullscreen=yes",
                            "quendaro: --fullscreen takes no value"},
                    refusal{"QuendaroAutoWithValue", &quendaro, "--auto=on",
                            "quendaro: --auto takes no value"},
                    refusal{"QuendaroHelpWithValue", &quendaro, "--help=all",
                            "quendaro: --help takes no value"},
                    refusal{"QuendaroUnknownBeforeHelp", &quendaro, "--bogus --help",
                            "quendaro: unknown option '--bogus'; try 'quendaro --help'"},
                    refusal{"Tarvek2UnknownOption", &tarvek2, "--input=x.in",
                            "tarvek2: unknown option '--input=x.in'; try 'tarvek2 --help'"},
                    refusal{"Tarvek2StrayArgument", &tarvek2, "tarvek.in",
                            "tarvek2: unexpected argument 'tarvek.in'; try 'tarvek2 --help'"},
                    refusal{"TrolmUnknownOption", &trolm, "-v",
                            "trolm: unknown option '-v'; try 'trolm --help'"},
                    refusal{"TrolmStrayArgumentAfterEndOfOptions", &trolm, "-- trolm.in",
                            "trolm: unexpected argument 'trolm.in'; try 'trolm --help'"},
                    refusal{"KuvoUnknownOption", &kuvo, "--scale 2",
                            "kuvo: unknown option '--scale'; try 'kuvo --help'"},
                    refusal{"KuvoStrayArgument", &kuvo, "'1 10'",
                            "kuvo: unexpected argument '1 10'; try 'kuvo --help'"},
                    refusal{"KuvoHelpWithValue", &kuvo, "--help=x",
                            "kuvo: unknown option '--help=x'; try 'kuvo --help'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The options quendaro accepts, alone and together; every run ends normally through the exit
// button. A --scale wins over QUENDARO_SCALE, which is then not even read.
struct accepted {
    const char* name;
    const char* args;
    // Put after the variables of quendaro itself, so it can add to them; empty for most cases.
    const char* env;
};

void PrintTo(const accepted& c, std::ostream* os) {
    *os << c.name;
}

class QuendaroAccepts : public testing::TestWithParam<accepted> {};

TEST_P(QuendaroAccepts, AndRunsTheMenu) {
    const accepted& c = GetParam();
    const outcome o = run(quendaro, c.args, c.env);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // The trace shows that the screen really started, and script is the file put there before the
    // run. No other file may appear.
    EXPECT_EQ(o.files, (std::vector<std::string>{"script", "trace"}));
}

// EverySpeed also shows that an option may be repeated; speed 2 is left to other cases. The value
// abc would be no valid scale, so that run succeeds only if the variable is ignored. 16 is the
// upper limit, and 02 shows that a scale may have a leading zero, while a speed has to be written
// as listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuendaroAccepts,
    testing::Values(accepted{"EverySpeed", "--speed 0.25 --speed 0.5 --speed 1 --speed 4", ""},
                    accepted{"ValuesAfterEquals", "--speed=2 --scale=16", ""},
                    accepted{"Fullscreen", "--fullscreen", ""},
                    accepted{"Auto", "--auto --speed 4", ""},
                    accepted{"ScaleWinsOverTheEnvironment", "--scale 3", "QUENDARO_SCALE=abc"},
                    accepted{"ScaleWithLeadingZero", "--scale 02 --fullscreen", ""},
                    accepted{"EndOfOptions", "--speed 2 --", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
