// The three fonts: the 8x8 bitmap font (code page 437) and the triplex and small stroked fonts,
// drawn by our own code from tables compiled in at build time.
#pragma once

#include "graph/graph.h"

#include <string>

// Draws s in the given colour with its reference point at (x, y), placed by the justification
// of ts and scaled by its character size.
void text_draw(int x, int y, const std::string& s, const textsettings& ts, int color);
// Width and height in pixels of the box that text_draw fills for s, before justification.
int text_width(const std::string& s, const textsettings& ts);
int text_height(const std::string& s, const textsettings& ts);
