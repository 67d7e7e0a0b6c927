// Watches, from a process of its own, when the window titled "quendaro" is drawn on the X
// server: the moments at which its pixels change, as the server reports them.
#pragma once

#include <cstdint>
#include <sys/types.h>
#include <vector>

struct framewatch {
    pid_t pid = -1;
    int fd = -1; // the watcher's reports
};

// The window was drawn at t (CLOCK_MONOTONIC, ns) and had then this size.
struct framereport {
    std::uint64_t t;
    int width, height;
};

// Starts the watcher. Call it before the window opens, while the process has one thread.
framewatch start_frame_watch();
// Waits until the watcher has found the window; false when none appeared.
bool frame_watch_ready(const framewatch& fw);
// Ends the watcher; every time it saw the window drawn.
std::vector<framereport> stop_frame_watch(framewatch& fw);
