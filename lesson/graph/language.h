// The language the program speaks. Romanian is its own: its texts, exactly as drawn, are the
// keys of the other languages' catalogues (po/LANG.po, compiled in at build time).
#pragma once

#include <string_view>

// The language's code: "ro", or the name of a compiled-in catalogue ("en"). Returns false, and
// keeps the language, for any other code.
bool SetLanguage(std::string_view code);
std::string_view GetLanguage();

// The language the environment asks for, in gettext's order: the first of LANGUAGE (a list
// separated by colons, its first known entry), LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides. A value names a language by the letters before any '_', '.' or '@' ("en",
// "en_GB.UTF-8"); one naming no known language, "C", "POSIX", or nothing set gives "ro".
std::string_view language_from_environment();

// The text msgid (Romanian) in the language in force: msgid itself in Romanian or where the
// catalogue has no translation for it.
const char* tr(const char* msgid);
// Marks a Romanian text kept in a table for a later tr where it is drawn.
constexpr const char* N_(const char* msgid) {
    return msgid;
}
