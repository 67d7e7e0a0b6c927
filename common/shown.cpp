/*
 * The limit counts bytes of the input, so an escaped byte uses up one of `longest` yet adds four
 * characters.
 */
#include "shown.h"

std::string shown_text(std::string_view text, std::size_t longest, char quote) {
    std::string out(1, quote);
    for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != static_cast<unsigned char>(quote) && c != '\\') {
            out += static_cast<char>(c);
        } else {
            const char* hex = "0123456789abcdef";
            out += "\\x";
            // Byte 0x1b gives '1' from its high half, then 'b'.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (text.size() > longest) out += "...";
    return out + quote;
}
