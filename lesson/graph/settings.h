// The settings every screen shares: the animation speed, what the program waits for, and how
// the window starts. The program and the command line set them; the backends show them.
#pragma once

#include <string_view>

// Every Delay is divided by the speed. 1 is the lesson's own pace; the others are 0.25, 0.5, 2
// and 4. Returns false, and keeps the speed, for any other factor.
bool SetSpeed(double factor);
double GetSpeed();

// What the program waits for right now: nothing (it is drawing or animating), a choice on the
// menu, a dialog or the keypad, or the next step of a lesson.
enum class waitstate { none, choice, step };
// Tells the backend in force when the state changes; the window shows it in its title.
void SetWaitState(waitstate state);
waitstate GetWaitState();
// A lesson marks its next step wait as its last (its end message): playing on its own stops
// there. The mark goes once the program waits for nothing again.
void SetLastWait();
bool GetLastWait();

// Playing on its own: at a lesson's step wait the layer goes on as if a key had been pressed,
// after 3 s divided by the speed. Never at a choice; it turns itself off at a lesson's last
// wait (before the backend hears that the wait began).
void SetAuto(bool on);
bool GetAuto();

// How the window starts; read by InitGraph. Scale 0 chooses one that fits the display, and
// QUENDARO_SCALE stands in for a scale the command line did not choose.
struct displaysettings {
    int scale = 0;
    bool fullscreen = false;
};
void SetDisplay(const displaysettings& settings);
displaysettings GetDisplay();

// Parsers of the settings' written forms, strict: the whole text must be the value.
// A scale is a whole number from 1 to 16; a speed one of 0.25, 0.5, 1, 2, 4 (as written).
bool parse_scale(std::string_view text, int& scale);
bool parse_speed(std::string_view text, double& speed);
