// Turns gettext catalogues into tables compiled into the program: a C++ source for the lesson
// program and a script for the page, each holding every catalogue's translated entries of its
// own texts, as the entries' references tell: a text marked in a script (.js) is the page's, one
// marked in other sources the program's, one with no reference both's.
//
//   catalogue_gen OUT.cpp OUT.js po/LANG.po...
//
// The catalogues are read as msgfmt reads them: the header, fuzzy entries and entries with an
// empty msgstr are left out. What this program does not take (contexts, plural forms, an escape
// other than \\ \" \n \t) is refused with the file and line, and exit status 1.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct failure {
    std::string what;
};

// The translations of a catalogue by msgid, for one edition.
using entries = std::map<std::string, std::string>;

struct pofile {
    std::string code;
    entries program, page;
};

// Who shows the texts of a "#:" line's references (file:line, separated by blanks).
void note_references(const std::string& line, bool& program, bool& page) {
    std::size_t at = 2;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = line.find(' ', at);
        const std::string token = line.substr(at, end - at);
        const std::string file = token.substr(0, token.rfind(':'));
        (file.size() > 3 && file.compare(file.size() - 3, 3, ".js") == 0 ? page : program) = true;
        at = end;
    }
}

struct reader {
    std::string path;
    int line = 0;
    [[noreturn]] void fail(const std::string& why) const {
        throw failure{path + ":" + std::to_string(line) + ": " + why};
    }
};

// The text of a quoted string, s being all of it from the opening quote on.
std::string unquote(const reader& r, const std::string& s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') r.fail("a quoted string expected");
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '"') r.fail("a quote inside a string must be written \\\"");
        if (c == '\\') {
            if (i + 2 >= s.size()) r.fail("a string ends in a lone backslash");
            switch (s[++i]) {
            case '\\':
                c = '\\';
                break;
            case '"':
                c = '"';
                break;
            case 'n':
                c = '\n';
                break;
            case 't':
                c = '\t';
                break;
            default:
                r.fail(std::string("the escape \\") + s[i] + " is not taken");
            }
        }
        out += c;
    }
    return out;
}

pofile read_po(const std::string& path) {
    std::ifstream in(path);
    reader r{path};
    if (!in) r.fail("cannot open the file");
    pofile po{std::filesystem::path(path).stem().string(), {}, {}};

    std::string msgid, msgstr, *field = nullptr;
    bool fuzzy = false, started = false, program = false, page = false;
    std::set<std::string> seen;
    auto finish = [&] {
        if (started && !msgid.empty() && !msgstr.empty() && !fuzzy) {
            if (!seen.insert(msgid).second) r.fail("msgid \"" + msgid + "\" twice");
            if (program || !page) po.program.emplace(msgid, msgstr);
            if (page || !program) po.page.emplace(msgid, msgstr);
        }
        msgid.clear();
        msgstr.clear();
        field = nullptr;
        fuzzy = started = program = page = false;
    };
    for (std::string l; std::getline(in, l);) {
        ++r.line;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.empty()) {
            finish();
        } else if (l[0] == '#') {
            if (field && field == &msgstr) finish();
            if (l.rfind("#,", 0) == 0 && l.find("fuzzy") != std::string::npos) fuzzy = true;
            if (l.rfind("#: ", 0) == 0) note_references(l, program, page);
        } else if (l.rfind("msgid ", 0) == 0) {
            if (field) finish();
            started = true;
            msgid = unquote(r, l.substr(6));
            field = &msgid;
        } else if (l.rfind("msgstr ", 0) == 0) {
            if (field != &msgid) r.fail("msgstr without its msgid");
            msgstr = unquote(r, l.substr(7));
            field = &msgstr;
        } else if (l[0] == '"') {
            if (!field) r.fail("a string outside an entry");
            *field += unquote(r, l);
        } else {
            r.fail("only msgid, msgstr, strings and comments are taken here");
        }
    }
    finish();
    return po;
}

// A C++ string literal of s: printable ASCII as it is, every other byte in octal.
std::string cpp_literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else {
            char oct[8];
            std::snprintf(oct, sizeof oct, "\\%03o", c);
            out += oct;
        }
    }
    return out + "\"";
}

// A JavaScript string literal of s, safe inside the page's script element.
std::string js_literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c < 0x20 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.flush();
    if (!out) throw failure{path + ": cannot write the file"};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: catalogue_gen OUT.cpp OUT.js [po/LANG.po...]\n");
        return 2;
    }
    try {
        std::vector<pofile> pos;
        for (int i = 3; i < argc; ++i) pos.push_back(read_po(argv[i]));
        std::sort(pos.begin(), pos.end(),
                  [](const pofile& a, const pofile& b) { return a.code < b.code; });

        std::string cpp = "// Generated by catalogue_gen from the po files; do not edit.\n"
                          "#include \"graph/catalogues/catalogue.h\"\n\nnamespace {\n";
        std::string js = "// Generated by catalogue_gen from the po files; do not edit.\n"
                         "const catalogues = {\n";
        for (std::size_t i = 0; i < pos.size(); ++i) {
            const pofile& po = pos[i];
            cpp += "const catalogue_entry entries" + std::to_string(i) + "[] = {\n";
            if (po.program.empty()) cpp += "    {\"\", \"\"},\n";
            for (const auto& [id, str] : po.program)
                cpp += "    {" + cpp_literal(id) + ", " + cpp_literal(str) + "},\n";
            js += "  " + js_literal(po.code) + ": {\n";
            for (const auto& [id, str] : po.page)
                js += "    " + js_literal(id) + ": " + js_literal(str) + ",\n";
            cpp += "};\n";
            js += "  },\n";
        }
        cpp += "} // namespace\n\nconst catalogue catalogues[] = {\n";
        for (std::size_t i = 0; i < pos.size(); ++i)
            cpp += "    {" + cpp_literal(pos[i].code) + ", entries" + std::to_string(i) + ", " +
                   std::to_string(pos[i].program.size()) + "},\n";
        if (pos.empty()) cpp += "    {\"\", nullptr, 0},\n";
        cpp += "};\nconst std::size_t catalogue_count = " + std::to_string(pos.size()) + ";\n";
        js += "};\n";
        write(argv[1], cpp);
        write(argv[2], js);
    } catch (const failure& f) {
        std::fprintf(stderr, "catalogue_gen: %s\n", f.what.c_str());
        return 1;
    }
    return 0;
}
