// The three programs run as a user runs them: in a directory of their own, reading and
// writing their fixed-name files, with messages on standard error.
#include "cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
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
        const std::string command =
            "cd '" + dir.string() + "' && '" + p.binary + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        outcome o{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(err)};
        fs::remove(err);
        return o;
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

} // namespace
