/*
 * Walks the argument words from left to right, collecting the display settings, the speed and
 * automatic play in local copies that start from the current values. The setters store the copies
 * after the last word has been accepted, so a refused line leaves the settings as they were. A
 * refusal prints one line on standard error and yields exit code 2, which the walk hands straight
 * to its caller, while -1 lets the program go on.
 */
#include "cmdline.h"

#include "graph/settings.h"
#include "version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* help = R"(Usage: quendaro [OPTION]...
An interactive lesson on sorting. Rows of numbered balls show selection sort, bubble sort,
insertion sort and the merge of two sorted sequences, one step at a time, every step explained
in Romanian. A click or a key moves on; Escape ends the program.

Options:
  --scale N      start with the window scaled by N, a whole number from 1 to 16
                 (without it, QUENDARO_SCALE or the largest scale that fits the display)
  --fullscreen   start in full screen (Alt+Enter switches back)
  --speed F      animate at F times the lessons' own pace: 0.25, 0.5, 1, 2 or 4 (default 1)
  --auto         play the lessons' steps on their own, one every 3 s divided by the speed
  --help         show this help and exit
  --version      show the version and exit

Environment:
  QUENDARO_SCALE=N          the window scale when --scale is not given (1 to 16)
  QUENDARO_VIDEO=headless   no window: a scripted screen on a virtual clock
  QUENDARO_INPUT=FILE       headless: the input script
  QUENDARO_TRACE=FILE       headless: write a line for every text drawn and every clear

Files: quendaro writes no files; the headless screen reads and writes the files above.

Exit status:
  0  the program was left through "Iesire" or with Escape
  1  the screen could not be set up, or QUENDARO_SCALE is not a scale
  2  there is no pointing device, or the command line is wrong
  3  headless: the input script ended, stalled or has a bad line
)";

// Worded to fit after both "needs a value:" and "must be"; the help states the same ranges.
constexpr const char* scale_values = "a whole number from 1 to 16";
constexpr const char* speed_values = "one of 0.25, 0.5, 1, 2, 4";

// Returns the exit code so that a caller can print and leave in one return statement.
int refuse(const std::string& why) {
    std::fprintf(stderr, "quendaro: %s\n", why.c_str());
    return 2;
}

int refuse_word(const char* what, std::string_view word) {
    return refuse(std::string(what) + " '" + std::string(word) + "'; try 'quendaro --help'");
}

int refuse_value(std::string_view option, const char* allowed, std::string_view value) {
    return refuse(std::string(option) + " must be " + allowed + ", not '" + std::string(value) +
                  "'");
}

// Writes text to standard output; a failed write is the program's failure.
int show(const std::string& text) {
    // fputs may leave the text in the buffer, so the flush brings out a write error, such as a
    // full disk, while it can still change the exit code.
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "quendaro: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

} // namespace

int commandline(int argc, char** argv) {
    displaysettings display = GetDisplay();
    double speed = GetSpeed();
    bool autoplay = GetAuto();
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // The size test comes first and keeps word[0] off an empty word; a lone "-" fails it too.
        // After "--" every further word is refused here, even a second "--".
        if (options_ended || word.size() < 2 || word[0] != '-')
            return refuse_word("unexpected argument", word);
        if (word == "--") {
            options_ended = true;
            continue;
        }
        // A value follows its option after '=' or as the next word.
        const std::size_t eq = word.find('=');
        // Without "=" eq is npos and substr takes the whole word; "--scale=4" splits into
        // "--scale" and "4".
        const std::string_view option = word.substr(0, eq);
        std::optional<std::string_view> value;
        if (eq != std::string_view::npos) value = word.substr(eq + 1);

        if (option == "--help" || option == "--version" || option == "--fullscreen" ||
            option == "--auto") {
            // "--auto=" is refused as well: its value is present but empty, which differs from no
            // value.
            if (value) return refuse(std::string(option) + " takes no value");
            if (option == "--help") return show(help);
            if (option == "--version") return show(std::string("quendaro ") + suite_version + "\n");
            if (option == "--auto")
                autoplay = true;
            else
                display.fullscreen = true;
        } else if (option == "--scale" || option == "--speed") {
            const bool is_scale = option == "--scale";
            const char* allowed = is_scale ? scale_values : speed_values;
            if (!value) {
                if (i + 1 == argc)
                    return refuse(std::string(option) + " needs a value: " + allowed);
                // Stepping i past the value keeps the loop from reading it as an argument; a next
                // word such as "--auto" is taken as the value too.
                value = argv[++i];
            }
            if (is_scale ? !parse_scale(*value, display.scale) : !parse_speed(*value, speed))
                return refuse_value(option, allowed, *value);
        } else {
            return refuse_word("unknown option", word);
        }
    }
    SetDisplay(display);
    SetSpeed(speed);
    SetAuto(autoplay);
    return -1;
}
