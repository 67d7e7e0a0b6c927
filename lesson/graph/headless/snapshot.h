// Writing the framebuffer as a PNG picture.
#pragma once

#include <string>

// Writes the screen as a 640x480 RGB PNG with the 16-colour palette; false when the file
// cannot be written, which then holds what it held before.
bool write_png(const std::string& path);
