// The four lessons, one per button of the main menu. Each clears the screen itself and returns
// when it is over or cancelled.
#pragma once

void sortsel();
void sortbub();
void sortins();
void interclass();
