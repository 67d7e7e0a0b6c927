// The message panel at the bottom of the screen, (0, 300)-(639, 479), and the wait for the user.
#pragma once

#include <string>

// Draws s1 on line 1 (20, 300) and s2 on line 2 (20, 330) in colour c with the text settings in
// force; c stays the drawing colour.
void message(const std::string& s1, const std::string& s2, int c);
// The same with s3 on line 3 (20, 360).
void message1(const std::string& s1, const std::string& s2, const std::string& s3, int c);
// Fills the panel with black; leaves the fill solid black.
void erasetext();
// Returns after a click (press and release) or a key; Escape ends the program with exit code 0.
void waitkm();
