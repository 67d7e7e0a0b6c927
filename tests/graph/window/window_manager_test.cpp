// The window under a window manager: the first window with its frame fits the screen, and a
// maximised window comes back maximised from full screen.
#include "real_window.h"

#include <algorithm>

namespace {

bool has(const std::vector<std::string>& states, const std::string& state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

bool maximised(xsession& s) {
    const std::vector<std::string> states = window_states(s);
    return has(states, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           has(states, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

// Waits until the window manager's states of the window are as asked; false after the timeout.
bool wait_for_states(xsession& s, bool full, bool max, int timeout_ms) {
    for (int t = 0; t < timeout_ms; t += 50) {
        if (has(window_states(s), "_NET_WM_STATE_FULLSCREEN") == full && maximised(s) == max)
            return true;
        usleep(50'000);
    }
    return false;
}

class ManagedWindow : public RealWindow {
  protected:
    void SetUp() override {
        ASSERT_TRUE(start_server(s, "1280x720")) << "Xvfb could not be started";
        ASSERT_TRUE(start_manager(s, "openbox")) << "openbox did not take the screen";
        ASSERT_TRUE(start_program(s, nullptr)) << "no quendaro window appeared";
        ASSERT_TRUE(wait_for_pixel(s, 5, 5, cyan, 10000)) << "the menu was not drawn";
    }
};

TEST_F(ManagedWindow, TheFirstWindowWithItsFrameIsWhollyOnTheScreen) {
    xframe f;
    ASSERT_TRUE(frame_extents(s, f)) << "the manager reports no frame";
    EXPECT_GT(f.top, 0);
    const xgeometry g = window_geometry(s);
    EXPECT_EQ(g.width * 3, g.height * 4);
    EXPECT_GE(g.x - f.left, 0);
    EXPECT_GE(g.y - f.top, 0);
    EXPECT_LE(g.x + g.width + f.right, 1280);
    EXPECT_LE(g.y + g.height + f.bottom, 720);
    // As large as the room allows: a larger window of the same shape would not fit.
    EXPECT_GT(g.height + 3 + f.top + f.bottom, 720);
}

TEST_F(ManagedWindow, AMaximisedWindowComesBackMaximisedFromFullScreen) {
    maximise_window(s);
    ASSERT_TRUE(wait_for_states(s, false, true, 5000)) << "the window was not maximised";
    const xgeometry before = window_geometry(s);
    ASSERT_EQ(xdotool(s, at(5, 5) + " sleep 0.2 key alt+Return"), 0);
    ASSERT_TRUE(wait_for_states(s, true, false, 5000) || wait_for_states(s, true, true, 100))
        << "the window did not go to full screen";
    ASSERT_TRUE(wait_for_size(s, 1280, 720, 5000));
    ASSERT_EQ(xdotool(s, "key alt+Return"), 0);
    EXPECT_TRUE(wait_for_states(s, false, true, 5000)) << "the window came back not maximised";
    EXPECT_TRUE(wait_for_size(s, before.width, before.height, 5000));
}

} // namespace
