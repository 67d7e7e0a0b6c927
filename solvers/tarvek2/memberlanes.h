// Writing the reported group's members eight at a time, with the 512-bit vector
// instructions of the processors that have them (solvers::lanes::available()).
#pragma once

#include "numbers.h"

#include <cstdint>
#include <span>

namespace tarvek2 {

// Writes got.s[p] for each position p of `run` whose tag is `tag`, in decimal and followed
// by one space, at `to`, and returns where the writing ends. `to` must have room for 20
// bytes a position of `run` and 64 more. Call it only where solvers::lanes::available().
char* writetagged(char* to, std::span<const std::uint32_t> run, const numbers& got,
                  std::uint16_t tag);

} // namespace tarvek2
