// The three programs run as a user runs them: in a directory of their own, reading and
// writing their fixed-name files, with messages on standard error.
#include "cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct program {
    const char* binary;
    const char* infile;
    const char* outfile;
};

const program tarvek2{TARVEK2_BINARY, "tarvek.in", "tarvek.out"};
const program trolm{TROLM_BINARY, "trolm.in", "trolm.out"};
const program kuvo{KUVO_BINARY, "kuvo.in", "kuvo.out"};

// The emulator the programs run under when they are built for another processor, or "".
const std::string emulator = SOLVERS_EMULATOR;

// Runs `binary` with `args`, in place of this process: through the emulator if any.
[[noreturn]] void execute(const char* binary, const std::vector<std::string>& args = {}) {
    std::vector<char*> argv;
    if (!emulator.empty()) argv.push_back(const_cast<char*>(emulator.c_str()));
    argv.push_back(const_cast<char*>(binary));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void spill(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh directory, removed with everything in it at the end of the test.
class Scratch : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/solvers-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    struct outcome {
        int status;
        std::string err;
    };

    // Runs the program in the directory; its standard error is kept outside it.
    outcome run(const program& p) {
        const fs::path err = dir.string() + ".err";
        const std::string command = "cd '" + dir.string() + "' && " +
                                    (emulator.empty() ? "" : "'" + emulator + "' ") + "'" +
                                    p.binary + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        outcome o{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(err)};
        fs::remove(err);
        return o;
    }

    // Starts the program in the directory with its standard error thrown away (or kept
    // beside the directory, in DIR.err, with `keeperr`), the end signals at their default
    // actions and the umask 022, as a shell starts a command.
    pid_t start(const program& p, bool keeperr = false) {
        const std::string err = keeperr ? dir.string() + ".err" : "/dev/null";
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (null < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
            ::dup2(null, 2);
            for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE})
                std::signal(signal, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::umask(022);
            execute(p.binary);
        }
        return child;
    }

    struct ending {
        int status;       // as from waitpid
        double megabytes; // peak resident memory
    };

    static ending await(pid_t child) {
        int status = 0;
        struct rusage usage {};
        ::wait4(child, &status, 0, &usage);
        return ending{status, static_cast<double>(usage.ru_maxrss) / 1024};
    }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

struct goodcase {
    const char* name;
    const program* p;
    const char* input;
    const char* output;
};

class ProgramWrites : public Scratch, public testing::WithParamInterface<goodcase> {};

TEST_P(ProgramWrites, ExampleReplacingOldOutput) {
    const goodcase& c = GetParam();
    spill(dir / c.p->infile, c.input);
    spill(dir / c.p->outfile, "previous output, longer than the new one\n");
    fs::permissions(dir / c.p->outfile, fs::perms(0640));
    const outcome o = run(*c.p);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(slurp(dir / c.p->outfile), c.output);
    EXPECT_EQ(fs::status(dir / c.p->outfile).permissions(), fs::perms(0640));
    EXPECT_EQ(files(), (std::vector<std::string>{c.p->infile, c.p->outfile}));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ProgramWrites,
    testing::Values(goodcase{"tarvek2", &tarvek2, "6\n21 12 3 112 122 211\n", "4\n2\n2\n12 21 "},
                    goodcase{"trolm", &trolm, "5 2\n1 2\n5 6\n7 9\n1 8\n7 8\n", "2 \n1 3 4 5 \n"},
                    goodcase{"kuvo", &kuvo, "1 10\n", "6 4 3"}),
    casename);

struct badcase {
    const char* name;
    const program* p;
    const char* input; // nullptr: no input file
    const char* err;
};

class ProgramRefuses : public Scratch, public testing::WithParamInterface<badcase> {
  protected:
    void writeinput() {
        if (GetParam().input != nullptr) spill(dir / GetParam().p->infile, GetParam().input);
    }
};

TEST_P(ProgramRefuses, LeavesOldOutputAlone) {
    const badcase& c = GetParam();
    writeinput();
    const std::string old = "previous output\n";
    spill(dir / c.p->outfile, old);
    const auto before = files();
    const outcome o = run(*c.p);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(slurp(dir / c.p->outfile), old);
    EXPECT_EQ(files(), before);
}

TEST_P(ProgramRefuses, CreatesNoOutput) {
    const badcase& c = GetParam();
    writeinput();
    const auto before = files();
    const outcome o = run(*c.p);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(files(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramRefuses,
    testing::Values(
        badcase{"Tarvek2NoInput", &tarvek2, nullptr,
                "tarvek2: cannot read tarvek.in: No such file or directory\n"},
        badcase{"Tarvek2BadToken", &tarvek2, "2\n5 08\n",
                "tarvek.in:2:3: number 2 of 2: \"08\" is not a number\n"},
        badcase{"Tarvek2FewerNumbers", &tarvek2, "3\n1 2\n",
                "tarvek.in:3:1: number 3 of 3 is missing: the file ends here\n"},
        badcase{"Tarvek2NegativeCount", &tarvek2, "-1\n",
                "tarvek.in:1:1: count: \"-1\" is negative\n"},
        badcase{"Tarvek2NegativeNumber", &tarvek2, "2 7 -7",
                "tarvek.in:1:5: number 2 of 2: \"-7\" is negative\n"},
        badcase{"Tarvek2OutOfRange", &tarvek2, "1 0x8000000000000000",
                "tarvek.in:1:3: number 1 of 1: \"0x8000000000000000\" is out of range 0 .. "
                "9223372036854775807\n"},
        badcase{"TrolmNoInput", &trolm, nullptr,
                "trolm: cannot read trolm.in: No such file or directory\n"},
        badcase{"TrolmBadToken", &trolm, "2 1\n3\n--3\n",
                "trolm.in:3:1: code 1 of row 2: \"--3\" is not a number\n"},
        badcase{"TrolmFewerCodes", &trolm, "2 2\n1 2\n3",
                "trolm.in:3:2: code 2 of row 2 is missing: the file ends here\n"},
        badcase{"TrolmNegativeCount", &trolm, "3 -1",
                "trolm.in:1:3: codes per row: \"-1\" is negative\n"},
        badcase{"TrolmOutOfRange", &trolm, "1 1 -9223372036854775809",
                "trolm.in:1:5: code 1 of row 1: \"-9223372036854775809\" is out of range "
                "-9223372036854775808 .. 9223372036854775807\n"},
        badcase{"KuvoNoInput", &kuvo, nullptr,
                "kuvo: cannot read kuvo.in: No such file or directory\n"},
        badcase{"KuvoBadToken", &kuvo, "1 0x", "kuvo.in:1:3: b: \"0x\" is not a number\n"},
        badcase{"KuvoFewerNumbers", &kuvo, "  17 ",
                "kuvo.in:1:6: b is missing: the file ends here\n"},
        badcase{"KuvoOutOfRange", &kuvo, "-2147483649 1",
                "kuvo.in:1:1: a: \"-2147483649\" is out of range -2147483648 .. 2147483647\n"}),
    casename);

// A command line that is refused: exit code 2, one line on standard error with the
// refused word shown with its control bytes escaped, and nothing else done.
struct commandcase {
    const char* name;
    const program* p;
    std::vector<std::string> args;
    const char* err;
};

class CommandLineRefused : public Scratch, public testing::WithParamInterface<commandcase> {};

TEST_P(CommandLineRefused, WithExitCodeTwoAndNothingDone) {
    const commandcase& c = GetParam();
    spill(dir / c.p->infile, "1 10\n");
    const fs::path err = dir.string() + ".err";
    const pid_t child = ::fork();
    if (child == 0) {
        const int errfile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errfile < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
        ::dup2(errfile, 2);
        execute(c.p->binary, c.args);
    }
    const ending e = await(child);
    ASSERT_TRUE(WIFEXITED(e.status));
    EXPECT_EQ(WEXITSTATUS(e.status), 2);
    EXPECT_EQ(slurp(err), std::string(c.err) + "\n");
    EXPECT_EQ(files(), (std::vector<std::string>{c.p->infile}));
    fs::remove(err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefused,
    testing::Values(commandcase{"Tarvek2StrayAfterVersion",
                                &tarvek2,
                                {"--version", "extra"},
                                "tarvek2: unexpected argument 'extra'; try 'tarvek2 --help'"},
                    commandcase{"TrolmStrayAfterHelp",
                                &trolm,
                                {"--help", "trolm.in"},
                                "trolm: unexpected argument 'trolm.in'; try 'trolm --help'"},
                    commandcase{"KuvoVersionAfterHelp",
                                &kuvo,
                                {"--help", "--version"},
                                "kuvo: unexpected argument '--version'; try 'kuvo --help'"},
                    commandcase{"KuvoEndOfOptionsAfterVersion",
                                &kuvo,
                                {"--version", "--"},
                                "kuvo: unexpected argument '--'; try 'kuvo --help'"},
                    commandcase{"Tarvek2OptionWithControlBytes",
                                &tarvek2,
                                {"--\x1b[31m"},
                                "tarvek2: unknown option '--\\x1b[31m'; try 'tarvek2 --help'"},
                    commandcase{
                        "TrolmArgumentWithControlBytes",
                        &trolm,
                        {"a\tb\\\n\xff"},
                        "trolm: unexpected argument 'a\\x09b\\x5c\\x0a\\xff'; try 'trolm --help'"},
                    commandcase{"KuvoStrayAfterHelpEscaped",
                                &kuvo,
                                {"--help", "\x7f"},
                                "kuvo: unexpected argument '\\x7f'; try 'kuvo --help'"}),
    casename);

TEST_F(Scratch, InputThatIsADirectoryIsRefused) {
    fs::create_directory(dir / "kuvo.in");
    const outcome o = run(kuvo);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "kuvo: cannot read kuvo.in: Is a directory\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"kuvo.in"}));
}

TEST_F(Scratch, OutputThatCannotBeReplacedIsReported) {
    spill(dir / "kuvo.in", "1 10");
    fs::create_directory(dir / "kuvo.out");
    spill(dir / "kuvo.out" / "kept", "kept");
    const outcome o = run(kuvo);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "kuvo: cannot write kuvo.out: Is a directory\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"kuvo.in", "kuvo.out"}));
    EXPECT_EQ(slurp(dir / "kuvo.out" / "kept"), "kept");
}

// Memory follows the data in the file, not the counts it announces, and rows without
// codes are written as they are counted. The sanitizers' own memory would hide it, and so
// would an emulator's.
#if !defined(__SANITIZE_ADDRESS__)
// Bytes of trolm's output for n rows without codes: "i \n" for i = 1..n.
std::uintmax_t singlesbytes(std::uintmax_t n) {
    std::uintmax_t bytes = 0;
    for (std::uintmax_t from = 1, digits = 1; from <= n; from *= 10, ++digits)
        bytes += (std::min(n, from * 10 - 1) - from + 1) * (digits + 2);
    return bytes;
}

std::string lastbytes(const fs::path& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(-static_cast<std::streamoff>(count), std::ios::end);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes;
}

struct memorycase {
    const char* name;
    const char* input;
    int status;
    std::uintmax_t rows; // rows without codes in the output
};

class TrolmMemory : public Scratch, public testing::WithParamInterface<memorycase> {};

TEST_P(TrolmMemory, FollowsTheDataPresent) {
    const memorycase& c = GetParam();
    spill(dir / "trolm.in", c.input);
    const ending e = await(start(trolm));
    ASSERT_TRUE(WIFEXITED(e.status));
    EXPECT_EQ(WEXITSTATUS(e.status), c.status);
    if (emulator.empty()) {
        EXPECT_LT(e.megabytes, 24);
    }
    if (c.status != 0) return;
    EXPECT_EQ(fs::file_size(dir / "trolm.out"), singlesbytes(c.rows));
    if (c.rows > 0) {
        const std::string last =
            std::to_string(c.rows - 1) + " \n" + std::to_string(c.rows) + " \n";
        EXPECT_EQ(lastbytes(dir / "trolm.out", last.size()), last);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrolmMemory,
                         testing::Values(memorycase{"RowsWithoutCodes", "5000000 0", 0, 5000000},
                                         memorycase{"CodesWithoutRows", "0 1000000000", 0, 0},
                                         memorycase{"HugeCountsFewCodesRefused",
                                                    "1000000000 1000 1 2 3", 1, 0}),
                         casename);
#endif

// Whether the program has a file of the directory open other than its input: the file
// its output is being written to, with a name or without one.
bool writesin(pid_t child, const fs::path& dir, const char* infile) {
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator("/proc/" + std::to_string(child) + "/fd", error)) {
        const std::string target = fs::read_symlink(entry.path(), error).string();
        if (target.rfind(dir.string() + "/", 0) == 0 && target != (dir / infile).string())
            return true;
    }
    return false;
}

// A program ended by a signal while it writes leaves the directory as it found it, and
// the signal still shows in its exit status: even a signal that cannot be caught, since the
// output is written to a file without a name until it is complete.
struct signalcase {
    const char* name;
    int signal;
};

class SolverKilled : public Scratch, public testing::WithParamInterface<signalcase> {};

TEST_P(SolverKilled, LeavesOldOutputAndNoTemporaryFile) {
    spill(dir / "trolm.in", "40000000 0"); // some 400 MB of output
    const std::string old = "previous output\n";
    spill(dir / "trolm.out", old);
    const pid_t child = start(trolm);
    bool writing = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!writing && std::chrono::steady_clock::now() < deadline) {
        writing = writesin(child, dir, "trolm.in");
        if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(child, GetParam().signal);
    const ending e = await(child);
    ASSERT_TRUE(writing) << "no output being written seen";
    ASSERT_TRUE(WIFSIGNALED(e.status)) << "status " << e.status;
    EXPECT_EQ(WTERMSIG(e.status), GetParam().signal);
    EXPECT_EQ(files(), (std::vector<std::string>{"trolm.in", "trolm.out"}));
    EXPECT_EQ(slurp(dir / "trolm.out"), old);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverKilled,
                         testing::Values(signalcase{"Terminate", SIGTERM},
                                         signalcase{"Interrupt", SIGINT},
                                         signalcase{"HangUp", SIGHUP}, signalcase{"Kill", SIGKILL}),
                         casename);

// A token that never ends is refused at its first byte that cannot be part of a number,
// in a moment and in little memory, with its first bytes shown.
TEST_F(Scratch, EndlessTokenIsRefusedAtOnce) {
    fs::create_symlink("/dev/zero", dir / "tarvek.in");
    const ending e = await(start(tarvek2, true));
    ASSERT_TRUE(WIFEXITED(e.status));
    EXPECT_EQ(WEXITSTATUS(e.status), 1);
    std::string shown;
    for (int i = 0; i < 40; ++i) shown += "\\x00";
    EXPECT_EQ(slurp(dir.string() + ".err"),
              "tarvek.in:1:1: count: \"" + shown + "...\" is not a number\n");
    if (emulator.empty()) {
        EXPECT_LT(e.megabytes, 16);
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"tarvek.in"}));
    fs::remove(dir.string() + ".err");
}

// The new output has the read and write bits of the old one and nothing more; without
// an old output, those of a new file under the umask (022 here).
struct modecase {
    const char* name;
    mode_t old; // 0: no old output
    mode_t expected;
};

class OutputMode : public Scratch, public testing::WithParamInterface<modecase> {};

TEST_P(OutputMode, KeepsOnlyReadAndWriteBits) {
    const modecase& c = GetParam();
    spill(dir / "kuvo.in", "1 10");
    if (c.old != 0) {
        spill(dir / "kuvo.out", "previous output\n");
        ASSERT_EQ(::chmod((dir / "kuvo.out").c_str(), c.old), 0);
    }
    const ending e = await(start(kuvo));
    ASSERT_TRUE(WIFEXITED(e.status));
    EXPECT_EQ(WEXITSTATUS(e.status), 0);
    EXPECT_EQ(slurp(dir / "kuvo.out"), "6 4 3");
    struct stat info;
    ASSERT_EQ(::stat((dir / "kuvo.out").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputMode,
                         testing::Values(modecase{"SetIdBitsDropped", 06755, 0644},
                                         modecase{"StickyAndExecuteDropped", 01777, 0666},
                                         modecase{"ReadAndWriteKept", 0640, 0640},
                                         modecase{"NoOldOutputFollowsUmask", 0, 0644}),
                         casename);

// An output that is a symbolic link is replaced by a regular file of its own, made as a
// new file would be; the link's target, here a set-user-id program, is left alone.
TEST_F(Scratch, OutputLinkIsReplacedNotFollowed) {
    const fs::path target = dir.string() + ".target";
    spill(target, "a program\n");
    ASSERT_EQ(::chmod(target.c_str(), 04755), 0);
    fs::create_symlink(target, dir / "kuvo.out");
    spill(dir / "kuvo.in", "1 10");
    const ending e = await(start(kuvo));
    EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 0);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "kuvo.out")));
    EXPECT_EQ(slurp(dir / "kuvo.out"), "6 4 3");
    struct stat info;
    ASSERT_EQ(::stat((dir / "kuvo.out").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(slurp(target), "a program\n");
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 04755u);
    fs::remove(target);
}

} // namespace
