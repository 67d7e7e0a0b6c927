/*
 * Answers the command line the solvers share, with the texts coming from the caller's solverhelp.
 * commandline checks the words in order and does nothing else until all have passed. It then
 * returns -1 so that solving can begin, or the exit code from show or refuse.
 */
#include "cmdline.h"

#include "shown.h"
#include "version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace solvers {

namespace {

std::string helptext(const solverhelp& h) {
    const std::string name = h.name;
    return "Usage: " + name + " [OPTION]\n" + h.about +
           "\nWith no arguments it reads and writes these files in the current directory:\n" +
           h.files +
           "Numbers may be decimal, octal (a leading 0) or hexadecimal (a leading 0x).\n"
           "The output is written whole or not at all; bad input leaves it as it was.\n"
           "\n"
           "Options:\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "Exit status:\n"
           "  0  the output file was written\n"
           "  1  the input file is missing or bad, or the output file cannot be written: one\n"
           "     line on standard error says which, and where in the input\n"
           "  2  the command line is wrong\n";
}

int show(const solverhelp& h, const std::string& text) {
    // fputs may only fill the buffer, so the flush is what brings out a failure such as a full
    // disk while it can still change the exit code.
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", h.name, std::strerror(errno));
    return 1;
}

int refuse(const solverhelp& h, const char* what, std::string_view word) {
    std::fprintf(stderr, "%s: %s %s; try '%s --help'\n", h.name, what,
                 shown_text(word, 80, '\'').c_str(), h.name);
    return 2;
}

} // namespace

int commandline(int argc, char** argv, const solverhelp& help) {
    bool options_ended = false;
    std::string_view asked; // --help or --version, once seen
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // An empty word or a lone "-" is too short to be an option and counts as an argument. Once
        // "--", --help or --version has been seen, whatever follows is refused, even a second
        // --help.
        if (options_ended || !asked.empty() || word.size() < 2 || word[0] != '-')
            return refuse(help, "unexpected argument", word);
        if (word == "--")
            options_ended = true;
        else if (word == "--help" || word == "--version")
            asked = word;
        else
            return refuse(help, "unknown option", word);
    }
    // Answered only after the loop, so "--help x" prints no help and ends with 2.
    if (asked == "--help") return show(help, helptext(help));
    if (asked == "--version")
        return show(help, std::string(help.name) + " (quendaro) " + suite_version + "\n");
    return -1;
}

} // namespace solvers
