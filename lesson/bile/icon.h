// The program's icon: three of the lessons' numbered balls.
#pragma once

// Draws the balls and hands them to the screen as the icon. Call it before InitGraph: they
// are drawn on the screen before it opens, which InitGraph clears.
void seticon();
