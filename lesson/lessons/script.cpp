/*
 * Prepares the lessons' screens and paces their explanations: text is put up, held until waitkm
 * returns, and only then erased.
 */
#include "lessons/script.h"

#include "graph/graph.h"
#include "graph/method.h"
#include "keypad.h"
#include "panel.h"
#include "program.h"

void showtitle(int x, const std::string& title) {
    m.hide();
    ClearDevice();
    SetColor(15);
    SetTextJustify(0, 2);
    OutTextXY(x, 20, title);
    m.show();
}

bool keyin(sbile& a, int n, int y) {
    m.hide();
    ClearDevice();
    m.show();
    return readbile(a, n, y);
}

void stagerow(sbile& a, int n, int y) {
    m.hide();
    ClearDevice();
    setpauza(6);
    m.show();
    for (int i = 1; i <= n; ++i) {
        // Only y changes: readbile left ball i at x = 36*i - 16, so ball 2 stays at 56.
        a[i].setxy(a[i].getx(), y);
        a[i].draw();
    }
    // Stays in force after the return; tell sets a colour but no style or justification of its
    // own.
    SetTextStyle(1, 0, 3);
    SetTextJustify(0, 2);
}

void say(const std::string& s1, const std::string& s2, int c) {
    message(s1, s2, c);
    waitkm();
    erasetext();
}

// Neither waits nor erases, so a closing message stays up while the caller waits.
void tell(const std::string& s1, int c) {
    m.hide();
    SetColor(c);
    OutTextXY(20, 300, s1);
    m.show();
    MethodSays(s1);
}

void say(const std::string& s1, int c) {
    tell(s1, c);
    waitkm();
    erasetext();
}

void say3(const std::string& s1, const std::string& s2, const std::string& s3, int c) {
    message1(s1, s2, s3, c);
    waitkm();
    erasetext();
}
