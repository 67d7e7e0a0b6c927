// The language: the codes it takes, the translation of a text, and the choice the environment
// makes in gettext's order.
#include "graph/language.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Checks SetLanguage and GetLanguage, tr, and the choice language_from_environment makes. The
// language is state of the whole process, so the tests that change it set "ro" again before they
// end. The environment cases form a table: for a row the fixture saves the four variables and sets
// them to the row's values, the test compares the one answer, and the fixture puts the old values
// back.
TEST(Language, TakesRomanianAndTheCataloguesOnly) {
    EXPECT_EQ(GetLanguage(), "ro");
    EXPECT_TRUE(SetLanguage("en"));
    EXPECT_EQ(GetLanguage(), "en");
    // Near misses: the code must match exactly, so a region, capitals or a trailing space is
    // refused, and the language stays the one set before.
    for (const char* code : {"", "EN", "en_US", "fr", "ro "})
        EXPECT_FALSE(SetLanguage(code)) << code;
    EXPECT_EQ(GetLanguage(), "en");
    EXPECT_TRUE(SetLanguage("ro"));
    EXPECT_EQ(GetLanguage(), "ro");
}

TEST(Language, TranslatesAWholeTextAndLeavesTheRestAsItIs) {
    const char* menu_exit = "Iesire";
    // Compares pointers, not letters: under Romanian tr hands back the very text it was given.
    EXPECT_EQ(tr(menu_exit), menu_exit);
    ASSERT_TRUE(SetLanguage("en"));
    EXPECT_STREQ(tr(menu_exit), "Exit");
    EXPECT_STREQ(tr(" de mai jos:"), " below:");
    // A ball's number, a part of a text, or a text no catalogue holds stay as they are.
    for (const char* other : {"7", "Iesi", "Iesire ", ""}) EXPECT_STREQ(tr(other), other);
    SetLanguage("ro");
}

// The same index runs through this array, a row's values and saved, so the order here must match
// the columns of the table.
constexpr std::array<const char*, 4> variables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The values of the four variables, unset where nullopt.
struct environment_case {
    const char* name;
    std::array<std::optional<std::string>, 4> values;
    const char* language;
};

class ChosenByEnvironment : public testing::TestWithParam<environment_case> {
  protected:
    void SetUp() override {
        for (std::size_t i = 0; i < variables.size(); ++i) {
            // Copied into a string before setenv or unsetenv runs, since these may make the
            // pointer from getenv invalid.
            if (const char* v = std::getenv(variables[i])) saved[i] = v;
            const auto& value = GetParam().values[i];
            if (value)
                setenv(variables[i], value->c_str(), 1);
            else
                unsetenv(variables[i]);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < variables.size(); ++i) {
            if (saved[i])
                setenv(variables[i], saved[i]->c_str(), 1);
            else
                unsetenv(variables[i]);
        }
    }
    // An entry without a value stands for a variable that was not set; TearDown removes it again,
    // as an empty value would be a different environment.
    std::array<std::optional<std::string>, 4> saved;
};

// LANGUAGE is read as a list: in "fr:en:ro" fr is passed over and en taken, while "fr" alone gives
// Romanian though LANG names English. Among the others the first one set and not empty decides,
// even as "C": LC_ALL=C with LANG=en_US.UTF-8 gives ro.
TEST_P(ChosenByEnvironment, TheFirstVariableSetDecides) {
    EXPECT_EQ(language_from_environment(), GetParam().language);
}

const std::nullopt_t unset = std::nullopt;

//                              LANGUAGE  LC_ALL  LC_MESSAGES  LANG
INSTANTIATE_TEST_SUITE_P(
    Cases, ChosenByEnvironment,
    testing::Values(
        environment_case{"NothingSet", {unset, unset, unset, unset}, "ro"},
        environment_case{"LangC", {unset, unset, unset, "C"}, "ro"},
        environment_case{"LangPosix", {unset, unset, unset, "POSIX"}, "ro"},
        environment_case{"LangCUtf8", {unset, unset, unset, "C.UTF-8"}, "ro"},
        environment_case{"LangRomanian", {unset, unset, unset, "ro_RO.UTF-8"}, "ro"},
        environment_case{"LangEnglish", {unset, unset, unset, "en_US.UTF-8"}, "en"},
        environment_case{"LangEnglishAlone", {unset, unset, unset, "en"}, "en"},
        environment_case{"LangEnglishWithModifier", {unset, unset, unset, "en_GB@euro"}, "en"},
        environment_case{"LangOtherLanguage", {unset, unset, unset, "fr_FR.UTF-8"}, "ro"},
        environment_case{"LangStartingLikeEnglish", {unset, unset, unset, "eng"}, "ro"},
        environment_case{"LcMessagesEnglish", {unset, unset, "en_GB.UTF-8", unset}, "en"},
        environment_case{
            "LcMessagesBeforeLang", {unset, unset, "ro_RO.UTF-8", "en_US.UTF-8"}, "ro"},
        environment_case{"LcMessagesCBeforeLang", {unset, unset, "C", "en_US.UTF-8"}, "ro"},
        environment_case{"LcAllEnglish", {unset, "en_US.UTF-8", unset, unset}, "en"},
        environment_case{
            "LcAllBeforeLcMessages", {unset, "en_US.UTF-8", "ro_RO.UTF-8", unset}, "en"},
        environment_case{"LcAllCBeforeLang", {unset, "C", unset, "en_US.UTF-8"}, "ro"},
        environment_case{"EmptyCountsAsUnset", {"", "", "", "en_US.UTF-8"}, "en"},
        environment_case{"LanguageEnglish", {"en", unset, unset, unset}, "en"},
        environment_case{"LanguageBeforeLcAll", {"en_GB", "ro_RO.UTF-8", unset, unset}, "en"},
        environment_case{"LanguageRomanianBeforeLang", {"ro", unset, unset, "en_US.UTF-8"}, "ro"},
        environment_case{"LanguageListFirstKnownWins", {"fr:en:ro", unset, unset, unset}, "en"},
        environment_case{"LanguageListRomanianFirst", {"de:ro:en", unset, unset, unset}, "ro"},
        environment_case{
            "LanguageUnknownOnlyIsRomanian", {"fr", unset, unset, "en_US.UTF-8"}, "ro"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
