// The fixture of the real-window tests: a private X server with quendaro's menu on it and the
// pointer resting in the window. GoogleTest comes before the X headers, whose macros would clash
// with it.
#pragma once

#include <gtest/gtest.h>

#include "xsession.h"

#include <string>
#include <unistd.h>

constexpr int screen_w = 640, screen_h = 480;
constexpr std::uint32_t cyan = 0x00AAAA, light_grey = 0xAAAAAA, dark_grey = 0x555555;

class RealWindow : public ::testing::Test {
  public:
    void SetUp() override { open("1280x1024", "1"); }
    void TearDown() override { stop_server(s); }
    // Starts the server with a screen of the size and the program at the scale (nullptr: its
    // own choice) speaking the language, and waits for the menu.
    void open(const std::string& screen, const char* scale, const char* language = "ro") {
        ASSERT_TRUE(start_server(s, screen)) << "Xvfb could not be started";
        ASSERT_TRUE(start_program(s, scale, language)) << "no quendaro window appeared";
        ASSERT_TRUE(wait_for_pixel(s, 5, 5, cyan, 10000)) << "the menu was not drawn";
        // As a user's would, the pointer reaches the window a moment before the first click.
        ASSERT_EQ(xdotool(s, at(5, 5) + " sleep 0.2"), 0);
    }
    // xdotool words that bring the pointer to (x, y) in the window.
    std::string at(int x, int y) const {
        return "mousemove --window " + std::to_string(s.window) + " " + std::to_string(x) + " " +
               std::to_string(y);
    }
    int click(int x, int y) { return xdotool(s, at(x, y) + " click 1"); }
    xsession s;
};
