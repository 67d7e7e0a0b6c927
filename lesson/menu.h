// The main menu.
#pragma once

// Repaints the whole screen with the menu, waits for a choice and returns its number: 1..4 the
// lessons, 5 the exit. Leaves the triplex font at size 4 centred both ways, a solid cyan fill
// and black as the drawing colour, with the pointer visible.
int menu();
