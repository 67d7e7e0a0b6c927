// Graphics, keyboard and timing services of the lesson program: a 640x480 screen of 16 palette
// colours with a drawing state, three fonts, exclusive-or pictures, a keyboard buffer and a
// millisecond clock. Everything draws into one indexed framebuffer; a backend only shows it.
#pragma once

#include "graph/settings.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int maxx = 639;
constexpr int maxy = 479;
constexpr int screen_width = maxx + 1;
constexpr int screen_height = maxy + 1;

// Fill pattern numbers; the program only ever fills solid.
constexpr int emptyfill = 0;
constexpr int solidfill = 1;

// PutImage modes.
constexpr int copyput = 0;
constexpr int xorput = 1;

struct textsettings {
    int font = 0;      // 0 the 8x8 bitmap font, 1 triplex, 2 small
    int direction = 0; // 0 horizontal, 1 vertical
    int charsize = 1;
    int horiz = 0; // 0 left, 1 centre, 2 right
    int vert = 2;  // 0 bottom, 1 centre, 2 top
    bool operator==(const textsettings&) const = default;
};

struct fillsettings {
    int pattern = solidfill;
    int color = 15;
    bool operator==(const fillsettings&) const = default;
};

// Runs the program's body and returns what it returns. To go back a step the layer ends the
// body by an exception of its own and runs it again from its start, so the body keeps its state
// inside it, and catches no exception it does not know.
int RunProgram(int (*body)(int argc, char** argv), int argc, char** argv);

// Sets up the screen (a window, or the headless screen when QUENDARO_VIDEO=headless), clears it
// and resets the drawing state. The driver is set to 9 and the mode to 2 (640x480, 16 colours).
// The path is accepted for the program's sake; the fonts are compiled in. A failure is recorded
// and reported by the next graphics operation, which ends the program with exit code 1.
void InitGraph(int& driver, int& mode, const std::string& path);
// Closes the screen.
void CloseGraph();
// Ends the program at once with the exit code, the screen left as it is. What the screen writes
// (the headless trace) is completed first; when that fails, the program ends with a message
// saying why and exit code 3 instead.
[[noreturn]] void end_program(int code);

void ClearDevice();
void SetColor(int color);
int GetColor();
void SetFillStyle(int pattern, int color);
fillsettings GetFillSettings();
void SetTextStyle(int font, int direction, int charsize);
void SetTextJustify(int horiz, int vert);
textsettings GetTextSettings();
// The whole drawing state, for a routine that gives its caller's back when it is done.
struct drawsettings {
    textsettings text;
    fillsettings fill;
    int color = 15;
};
drawsettings GetDrawSettings();
// Sets the text style, the justification, the fill and the colour, in this order.
void SetDrawSettings(const drawsettings& s);

// Corners are inclusive and may come in any order; what falls off the screen is dropped.
void Bar(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Line(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
// Draws s (code page 437) at the reference point with the font, size and justification in force.
void OutTextXY(int x, int y, const std::string& s);
// Width and height in pixels of s as OutTextXY would draw it with the settings in force.
int TextWidth(const std::string& s);
int TextHeight(const std::string& s);

// Bytes needed to hold the rectangle's pixels in a picture buffer.
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* buf);
// Puts a picture with its top-left corner at (x, y): xorput combines it with the screen by
// exclusive-or of palette indices, copyput replaces the pixels.
void PutImage(int x, int y, const void* buf, int mode);

// True when a key waits in the keyboard buffer.
bool KeyPressed();
// Takes the next key: its character code, or 0 and then the scan code for an extended key.
// Waits for a key when none is there.
char ReadKey();
// Waits ms milliseconds divided by the speed (see SetSpeed).
void Delay(int ms);

// The pointing device, for the mouse unit. Coordinates are screen pixels.
struct pointerstate {
    int x = 0;
    int y = 0;
    int buttons = 0; // bit 0 left, bit 1 right, bit 2 middle
};
// Resets the pointer: hidden, at the screen centre. False when there is no pointing device.
bool pointer_reset();
// The current position and buttons. Polling the buttons is how the program waits, so that read
// is also when the backend takes input; reading only the position takes none.
pointerstate pointer_read_buttons();
pointerstate pointer_read_position();
void pointer_show(bool visible);
// Clicks made while the program draws or animates are not kept for later: each Delay drops the
// presses not yet read. Asked for, the presses made from now on are kept instead, through every
// Delay, until the program next polls the buttons or waits for something else.
void pointer_keep_presses();

// The program's icon, for the window and the desktop: a square of n x n palette indices, row by
// row, whose black that reaches its edges is see-through. Set it before InitGraph.
void SetIcon(int n, std::vector<std::uint8_t> pixels);

// The framebuffer itself, row by row, one palette index per pixel; for tests and snapshots.
const std::uint8_t* screen_pixels();
