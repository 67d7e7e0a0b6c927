#include "panel.h"

#include "graph/graph.h"
#include "graph/method.h"
#include "program.h"

namespace {

constexpr char escape = 27;

} // namespace

void message(const std::string& s1, const std::string& s2, int c) {
    SetColor(c);
    m.hide();
    OutTextXY(20, 300, s1);
    OutTextXY(20, 330, s2);
    m.show();
    MethodSays(s1);
    MethodSays(s2);
}

void message1(const std::string& s1, const std::string& s2, const std::string& s3, int c) {
    SetColor(c);
    m.hide();
    OutTextXY(20, 300, s1);
    OutTextXY(20, 330, s2);
    OutTextXY(20, 360, s3);
    m.show();
    MethodSays(s1);
    MethodSays(s2);
    MethodSays(s3);
}

void erasetext() {
    SetFillStyle(solidfill, 0);
    m.hide();
    Bar(0, 300, maxx, maxy);
    m.show();
    MethodSaysNothing();
}

void waitkm() {
    bool ieshire = false;
    char c = 0; // the first key read; none read is no Escape
    SetWaitState(waitstate::step);
    while (!ieshire) {
        if (m.leftbutton()) {
            ieshire = true;
            // The click is the user's alone: nothing else may see the button still down.
            while (m.leftbutton()) {
            }
        }
        if (KeyPressed()) {
            ieshire = true;
            c = ReadKey();
            // Keys typed ahead end this one wait only, and the second code of an extended key
            // (which may be 27) is never taken for Escape.
            while (KeyPressed()) ReadKey();
        }
    }
    SetWaitState(waitstate::none);
    // Escape leaves the lesson and the program at once, the screen as it is.
    if (c == escape) end_program(0);
}
