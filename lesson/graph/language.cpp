#include "graph/language.h"

#include "graph/catalogues/catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::string_view own = "ro";
// The catalogue in force; none while Romanian is.
const catalogue* current = nullptr;

const catalogue* find_catalogue(std::string_view code) {
    for (std::size_t i = 0; i < catalogue_count; ++i)
        if (code == catalogues[i].code) return &catalogues[i];
    return nullptr;
}

bool known(std::string_view code) {
    return code == own || find_catalogue(code);
}

// The language a locale name or a LANGUAGE entry names: the letters before its territory,
// codeset or modifier.
std::string_view named(std::string_view value) {
    return value.substr(0, value.find_first_of("_.@"));
}

} // namespace

bool SetLanguage(std::string_view code) {
    if (!known(code)) return false;
    current = find_catalogue(code);
    return true;
}

std::string_view GetLanguage() {
    return current ? std::string_view(current->code) : own;
}

std::string_view language_from_environment() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view rest = value;
        // Only LANGUAGE is a list; a locale name holds no colon.
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view code = named(rest.substr(0, colon));
            if (const catalogue* c = find_catalogue(code)) return c->code;
            if (code == own || colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
        return own;
    }
    return own;
}

const char* tr(const char* msgid) {
    if (!current) return msgid;
    const catalogue_entry* end = current->entries + current->size;
    const catalogue_entry* e = std::lower_bound(
        current->entries, end, msgid,
        [](const catalogue_entry& a, const char* key) { return std::strcmp(a.msgid, key) < 0; });
    return e != end && std::strcmp(e->msgid, msgid) == 0 ? e->msgstr : msgid;
}
