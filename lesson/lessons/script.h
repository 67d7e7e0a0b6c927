// The steps the lessons' scripts share: the title over the count dialog, keying in the balls on a
// black screen, the row staged for the lesson, and an explanation waited for.
#pragma once

#include "bile/bile.h"

#include <string>

// Clears the screen and writes the title in white, left and top justified at (x, 20), in the
// font the menu left.
void showtitle(int x, const std::string& title);
// Clears the screen and keys in a[1..n] on the row y; false when the user cancelled.
bool keyin(sbile& a, int n, int y);
// Clears the screen, sets the lessons' pace, and draws a[1..n] in white on the row y, each at the
// x the keypad gave it; then sets the explanations' text style.
void stagerow(sbile& a, int n, int y);
// Shows the lines in colour c, waits for the user and clears the panel.
void say(const std::string& s1, const std::string& s2, int c);
// Shows s1 alone, on the panel's first line, in colour c; the second line draws nothing.
void tell(const std::string& s1, int c);
// The same, then waits for the user and clears the panel.
void say(const std::string& s1, int c);
void say3(const std::string& s1, const std::string& s2, const std::string& s3, int c);
