// The pointer: reset, position, left button, and hiding it while the program draws. The wrapper
// holds nothing; every instance acts on the one pointer.
#pragma once

struct tmouse {
    // Resets the pointer and leaves it hidden; ends the program with exit code 2 when there is
    // no pointing device.
    void init();
    int getx();
    int gety();
    // True while the left button is down; the right and middle buttons are ignored.
    bool leftbutton();
    void hide();
    void show();
};
