// Asking for memory ahead of its use.
#pragma once

namespace solvers {

// Asks for the cache line at `at`, which need not be valid memory, to be fetched ahead of
// its use. On x86-64 this is inline assembly: the compiler may drop a __builtin_prefetch
// from a path it rearranges, and in a loop bound by memory that costs the whole gain.
inline void prefetch(const void* at) {
#if defined(__x86_64__)
    asm volatile("prefetcht0 (%0)" : : "r"(at));
#else
    __builtin_prefetch(at);
#endif
}

} // namespace solvers
