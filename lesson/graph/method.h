// What a lesson tells the graphics layer about the method it carries out: the method written
// out, the line being carried out, and each comparison and move. The layer keeps the counts and
// the step number; the window and the page show them in a panel beside the screen, and the
// headless screen writes them to its trace. Nothing of it draws into the 640x480 screen.
#pragma once

#include <string>
#include <vector>

// A method as the panel writes it: its name, its pseudocode line by line, and the names of its
// two counters, the comparisons first.
struct methodtext {
    std::string name;
    std::vector<std::string> lines;
    std::string counters[2];
};

// A lesson begins: the panel shows the method's name until the lesson's first step wait.
// The counts start at 0.
void BeginMethod(const methodtext& text);
// No lesson is in progress: the panel shows nothing.
void EndMethod();
// The line of the pseudocode carried out now, from 1.
void MethodLine(int line);
// The method compared two of its items n times; moved (or exchanged) them n times.
void MethodCompared(int n = 1);
void MethodMoved(int n = 1);
// A line of the explanation the lesson has drawn; the explanation erased. The page repeats the
// explanation of the current step as text, for a screen reader.
void MethodSays(const std::string& line);
void MethodSaysNothing();

// What the panel shows: the method, and its line and counts as they were when the current step
// wait began. A count shows from the first step wait after the method has made it.
struct methodpanel {
    methodtext text;                    // empty name: no lesson in progress
    int step = 0;                       // 1 at the lesson's first step wait, 0 before it
    int line = 0;                       // the lit line, from 1; 0 none
    int count[2] = {};                  // the two counters, in the order of text.counters
    std::vector<std::string> narration; // the step's explanation, line by line
    unsigned shown = 0;                 // changes whenever anything above does
};
const methodpanel& GetMethodPanel();
