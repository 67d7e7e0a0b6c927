/*
 * Tests at run time whether this processor can execute functions built with SOLVERS_LANES.
 */
#include "lanes.h"

namespace solvers::lanes {

// Keep these names equal to the SOLVERS_LANES target list; a feature enabled there but untested
// here could end in an illegal instruction.
bool available() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

} // namespace solvers::lanes
