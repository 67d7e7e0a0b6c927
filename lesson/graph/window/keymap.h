// How the window's keys become the program's key codes: a character code, or 0 and the scan
// code of the key for an extended key (arrows, function keys, Home, Delete, ...).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Codes for a key press that produces no text (Escape, Enter, Backspace, Tab, control letters,
// extended keys); empty for keys whose text arrives as text input.
std::vector<std::uint8_t> key_codes(SDL_Keycode sym, Uint16 mod);
// Codes for typed text (UTF-8): one code page 437 code per character it has, others dropped.
std::vector<std::uint8_t> text_codes(const char* utf8);
void push_key_codes(const std::vector<std::uint8_t>& codes);
