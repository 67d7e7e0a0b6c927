// The ball keypad at the lower right of the screen.
#pragma once

#include "bile/bile.h"

// Keys in the numbers of balls a[1..n], each shown in the preview box and moved on OK to
// (36*k - 16, y). Returns false when CANCEL was taken.
bool readbile(sbile& a, int n, int y);
