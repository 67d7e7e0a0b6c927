// Reading the input script of the headless screen: a line into what it asks for, lines out of a
// file as the program goes, and a line as a message shows it.
#include "graph/headless/scriptfile.h"
#include "graph/headless/scriptline.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ostream>

namespace {

using namespace std::string_literals;

// Checks the reading of the input script in two layers. Single lines go to read_scriptline through
// two tables, one of accepted lines with the result wanted and one of refused lines, and a row
// becomes a test under its own name. Whole files are read with read_line from a stdio stream whose
// bytes come from memory, so that short reads and a read error happen on demand; the fixture opens
// the stream, gathers lines until reading stops and closes it.
struct good_line {
    const char* name;
    std::string text;
    bool first;
    scriptline want;
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const good_line& c, std::ostream* os) {
    *os << c.name;
}

scriptline point(scriptop what, int x, int y) {
    return {what, x, y, {}, {}};
}

scriptline keys(scriptop what, std::vector<std::uint8_t> codes) {
    return {what, 0, 0, std::move(codes), {}};
}

scriptline only(scriptop what) {
    return {what, 0, 0, {}, {}};
}

// Coordinates off the 640 by 480 screen are brought to its nearest edge: 9999 becomes 479 as a y,
// and 2147483647 becomes 639 as an x. Rows with first set show nomouse and nodisplay taken;
// bad_lines has them without it.
const good_line good_lines[] = {
    {"Blank", "", false, only(scriptop::skip)},
    {"WhiteOnly", " \t\v\f\r", false, only(scriptop::skip)},
    {"Comment", "# click 1 1", false, only(scriptop::skip)},
    {"CommentWordAnywhere", "  #nomouse", true, only(scriptop::skip)},
    {"Move", "move 10 20", false, point(scriptop::move, 10, 20)},
    {"Click", "click 540 420", false, point(scriptop::click, 540, 420)},
    {"SignsAndTabs", "\tmove +7\t-0 ", false, point(scriptop::move, 7, 0)},
    {"BroughtOntoTheScreen", "move -5 9999", false, point(scriptop::move, 0, 479)},
    {"WidestNumbers", "click 2147483647 -2147483648", false, point(scriptop::click, 639, 0)},
    {"Press", "press", false, only(scriptop::press)},
    {"Release", "release", false, only(scriptop::release)},
    {"Back", "back", false, only(scriptop::back)},
    {"Wait", " wait\t", true, only(scriptop::wait)},
    {"RightPress", "rpress", false, only(scriptop::rpress)},
    {"RightRelease", " rrelease ", false, only(scriptop::rrelease)},
    {"Key", "key 13", false, keys(scriptop::key, {13})},
    {"ExtendedKeyTypedAhead", "type 0 75 255 +1", false, keys(scriptop::type, {0, 75, 255, 1})},
    {"Snap", "snap menu.png", false, {scriptop::snap, 0, 0, {}, "menu.png"}},
    {"NoMouseFirst", "nomouse", true, only(scriptop::nomouse)},
    {"NoDisplayFirst", "nodisplay\r", true, only(scriptop::nodisplay)},
    {"FirstReadsEveryLine", "move 1 2", true, point(scriptop::move, 1, 2)},
};

class GoodLine : public testing::TestWithParam<good_line> {};

TEST_P(GoodLine, IsReadForWhatItAsks) {
    const good_line& c = GetParam();
    // Junk in the fields beforehand exposes any that read_scriptline leaves alone: for "press" the
    // two 9s, the code 1 and the text must be gone.
    scriptline got{scriptop::snap, 9, 9, {1}, "left over"};
    ASSERT_TRUE(read_scriptline(c.text, c.first, got));
    EXPECT_EQ(got, c.want);
}

INSTANTIATE_TEST_SUITE_P(Lines, GoodLine, testing::ValuesIn(good_lines),
                         [](const auto& info) { return std::string(info.param.name); });

struct bad_line {
    const char* name;
    std::string text;
    bool first;
};

void PrintTo(const bad_line& c, std::ostream* os) {
    *os << c.name;
}

// Several rows lie one step past a limit: 2147483648 is one more than an int holds, 256 one more
// than the largest key code. A coordinate that fits an int is moved onto the screen, but one that
// does not is refused. The s suffix on the last row keeps its NUL.
const bad_line bad_lines[] = {
    {"OneCoordinate", "move 1", false},
    {"ThreeCoordinates", "click 1 2 3", false},
    {"NoCoordinates", "click", false},
    {"Fraction", "move 1.5 2", false},
    {"Hexadecimal", "move 0x10 1", false},
    {"SignAlone", "move - 1", false},
    {"BeyondInt", "move 2147483648 0", false},
    {"FarBeyondInt", "move 1 -99999999999999999999999", false},
    {"NoKeys", "key", false},
    {"KeyTooLarge", "key 256", false},
    {"KeyNegative", "type -1", false},
    {"KeyNotANumber", "key 13 x", false},
    {"SnapWithoutFile", "snap", false},
    {"SnapOfTwoFiles", "snap a.png b.png", false},
    {"PressWithMore", "press 1", false},
    {"BackWithMore", "back 2", false},
    {"WaitWithMore", "wait 3000", false},
    {"NoMouseLater", "nomouse", false},
    {"NoDisplayLater", "nodisplay", false},
    {"NoMouseWithMore", "nomouse now", true},
    {"UnknownWord", "jump 1 2", false},
    {"WordsAreCaseSensitive", "Move 1 2", false},
    {"NulInsideAWord", "press\0"s, false},
};

class BadLine : public testing::TestWithParam<bad_line> {};

TEST_P(BadLine, IsRefused) {
    const bad_line& c = GetParam();
    scriptline got;
    EXPECT_FALSE(read_scriptline(c.text, c.first, got));
}

INSTANTIATE_TEST_SUITE_P(Lines, BadLine, testing::ValuesIn(bad_lines),
                         [](const auto& info) { return std::string(info.param.name); });

std::string in_quotes(std::string_view inner) {
    std::string s = "\"";
    s += inner;
    s += '"';
    return s;
}

std::string repeat(std::string_view part, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += part;
    return s;
}

// The cut counts bytes of the input, not characters shown: 79 letters and \x01 make 80, so the
// \x02 after them turns into the dots, and 80 escape bytes are shown as 320 characters.
TEST(ShownText, IsQuotedEscapedAndCutShort) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"", in_quotes("")},
        {"move 1", in_quotes("move 1")},
        {"a\"b\\c", in_quotes("a\\x22b\\x5cc")},
        {"\x1b[2J\t\x7f\x80\xff", in_quotes("\\x1b[2J\\x09\\x7f\\x80\\xff")},
        {"a\0b"s, in_quotes("a\\x00b")},
        {repeat("x", 80), in_quotes(repeat("x", 80))},
        {repeat("x", 81), in_quotes(repeat("x", 80) + "...")},
        {repeat("x", 79) + "\x01\x02", in_quotes(repeat("x", 79) + "\\x01...")},
        {repeat("\x1b", 1 << 20), in_quotes(repeat("\\x1b", 80) + "...")},
    };
    for (const auto& c : cases) EXPECT_EQ(shown_text(c.text), c.shown) << c.shown;
}

// A file that gives its bytes a few at a time and then ends, or fails as a disk would.
struct fake_file {
    std::string bytes;
    bool fails = false;
    std::size_t at = 0;
};

// Read hook for fopencookie: a positive count is data, 0 the end, and -1 with errno set an error.
// The failure comes after the last byte, so a failing file still yields its whole lines first.
ssize_t fake_read(void* cookie, char* buf, std::size_t size) {
    auto& f = *static_cast<fake_file*>(cookie);
    if (f.at == f.bytes.size()) {
        if (!f.fails) return 0;
        errno = EIO;
        return -1;
    }
    // Three bytes at most per call make lines straddle reads: "a\nb c\r\n" arrives as "a\nb", "
    // c\r" and then a piece that starts with the \n.
    const std::size_t n = std::min({size, std::size_t{3}, f.bytes.size() - f.at});
    f.bytes.copy(buf, n, f.at);
    f.at += n;
    return static_cast<ssize_t>(n);
}

class ScriptFile : public testing::Test {
  protected:
    void open(std::string bytes, bool fails = false) {
        fake = {std::move(bytes), fails};
        // The stream keeps the address of fake, so fake must outlive it; TearDown closes the
        // stream while the fixture's members still exist.
        script.file = fopencookie(&fake, "r", {fake_read, nullptr, nullptr, nullptr});
        ASSERT_NE(script.file, nullptr);
    }
    void TearDown() override {
        if (script.file) std::fclose(script.file);
    }
    // Every line up to the end or the failure, and how reading stopped.
    std::vector<std::string> read_all(readresult& last) {
        std::vector<std::string> lines;
        std::string text;
        while ((last = read_line(script, text)) == readresult::line) lines.push_back(text);
        // Copied at once, since a later library call may overwrite errno.
        error = errno;
        return lines;
    }
    fake_file fake;
    scriptfile script;
    int error = 0; // errno when reading stopped
};

// One \r before the \n goes with the line end, so x\r\r\n keeps a \r. A NUL is an ordinary byte,
// and a last line without \n still counts. Reading again after the end changes nothing.
TEST_F(ScriptFile, LinesComeWithoutTheirLineEnds) {
    open("a\nb c\r\n\n\r\nx\r\r\nnul\0byte\nlast"s);
    readresult last;
    EXPECT_EQ(read_all(last),
              (std::vector<std::string>{"a", "b c", "", "", "x\r", "nul\0byte"s, "last"}));
    EXPECT_EQ(last, readresult::end);
    EXPECT_EQ(script.number, 7u);
    std::string text = "kept?";
    EXPECT_EQ(read_line(script, text), readresult::end);
    EXPECT_EQ(script.number, 7u);
}

TEST_F(ScriptFile, EmptyFileEndsAtOnce) {
    open("");
    readresult last;
    EXPECT_TRUE(read_all(last).empty());
    EXPECT_EQ(last, readresult::end);
    EXPECT_EQ(script.number, 0u);
}

TEST_F(ScriptFile, ReadErrorMidFileIsNoEnd) {
    open("click 1 1\nclick 2", true);
    readresult last;
    // The bytes of "click 2" arrive before the error but are not handed out, since a line cut off
    // by an error may be incomplete.
    EXPECT_EQ(read_all(last), std::vector<std::string>{"click 1 1"});
    EXPECT_EQ(last, readresult::failed);
    EXPECT_EQ(error, EIO);
}

TEST_F(ScriptFile, LinesAreCountedPastThirtyTwoBits) {
    open("a\nb\n");
    // Starting at the largest 32-bit value puts the first step across the boundary: a 32-bit
    // counter would wrap to 0 here.
    script.number = 0xffffffffu;
    std::string text;
    ASSERT_EQ(read_line(script, text), readresult::line);
    EXPECT_EQ(script.number, 0x100000000u);
    ASSERT_EQ(read_line(script, text), readresult::line);
    EXPECT_EQ(script.number, 0x100000001u);
}

} // namespace
