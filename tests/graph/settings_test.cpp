// The shared settings: their written forms, the speed on the virtual clock, the scale from the
// environment, and the icon.
#include "bile/icon.h"
#include "graph/backend.h"
#include "graph/graph.h"
#include "graph/icon.h"
#include "support.h"

#include <gtest/gtest.h>

namespace {

// Checks the settings the screens share. The scale and the speed are first tried as texts through
// their parsers; the speed is then measured on the clock of the headless backend, which Delay
// moves on. The environment tests run the whole program with a variable set and compare its exit
// code and error text. The last test reads pixels of the icon drawn at several sizes.
struct scale_case {
    const char* text;
    int scale; // 0: refused
};

class ScaleText : public ::testing::TestWithParam<scale_case> {};

TEST_P(ScaleText, IsAWholeNumberFromOneToSixteen) {
    // -1 is no valid scale, so an accepted text must have written its value; after a refusal the
    // value is not looked at.
    int scale = -1;
    const bool ok = parse_scale(GetParam().text, scale);
    EXPECT_EQ(ok, GetParam().scale != 0);
    if (ok) {
        EXPECT_EQ(scale, GetParam().scale);
    }
}

// 4294967298 is 2^32 + 2 and would pass as 2 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(Settings, ScaleText,
                         ::testing::Values(scale_case{"1", 1}, scale_case{"16", 16},
                                           scale_case{"02", 0}, scale_case{"0", 0},
                                           scale_case{"010", 0}, scale_case{"+2", 0},
                                           scale_case{"17", 0}, scale_case{"-1", 0},
                                           scale_case{"", 0}, scale_case{"2abc", 0},
                                           scale_case{" 2", 0}, scale_case{"4294967298", 0},
                                           scale_case{"abc", 0}, scale_case{"2.0", 0}));

TEST(Settings, SpeedTakesOnlyItsFiveFactors) {
    for (const char* text : {"0.25", "0.5", "1", "2", "4"}) {
        double speed = 0;
        EXPECT_TRUE(parse_speed(text, speed)) << text;
        EXPECT_TRUE(SetSpeed(speed)) << text;
        // Exact comparison holds: the five factors are powers of two, which a double stores
        // without rounding.
        EXPECT_EQ(GetSpeed(), speed);
    }
    for (const char* text : {"3", "x", "", "1.0", "0.250", "-1", "inf"}) {
        double speed = 0;
        EXPECT_FALSE(parse_speed(text, speed)) << text;
    }
    EXPECT_FALSE(SetSpeed(3));
    // A refused speed leaves the last accepted one, the 4 of the first loop.
    EXPECT_EQ(GetSpeed(), 4);
    SetSpeed(1);
}

TEST(Settings, DelayIsDividedByTheSpeedOnTheVirtualClock) {
    start_headless("");
    const struct {
        double speed;
        int ms;
        std::uint64_t expected_ms; // after a thousand Delays
    } cases[] = {{1, 6, 6000}, {2, 6, 3000}, {4, 2, 500}, {0.5, 6, 12000}, {0.25, 200, 800000}};
    for (const auto& c : cases) {
        SetSpeed(c.speed);
        const std::uint64_t before = active_backend()->now_ms();
        // A thousand calls show up lost fractions: 2 ms at speed 4 is half a millisecond, so 500
        // ms in all, where rounding each call down would give 0.
        for (int i = 0; i < 1000; ++i) Delay(c.ms);
        EXPECT_EQ(active_backend()->now_ms() - before, c.expected_ms) << c.speed;
    }
    // The speed outlives the test, so it goes back to 1.
    SetSpeed(1);
}

TEST(Settings, ABadScaleInTheEnvironmentIsRefusedOnEveryScreen) {
    for (const char* value : {"0", "-1", "17", "abc", "2abc", "4294967298", "02", "+2", " 2"}) {
        // The single quotes are for the shell and keep the space of " 2" in the value.
        const run_result r = run_quendaro("click 540 420\n",
                                          with_env(std::string("QUENDARO_SCALE='") + value + "'"));
        EXPECT_EQ(r.exit_code, 1) << value;
        EXPECT_EQ(r.err, "QUENDARO_SCALE must be a whole number from 1 to 16\n") << value;
    }
    EXPECT_EQ(run_quendaro("click 540 420\n", with_env("QUENDARO_SCALE=3")).exit_code, 0);
}

TEST(Settings, AScreenTheEnvironmentNamesThatIsNoneIsRefused) {
    const struct {
        const char* value;
        const char* err;
    } cases[] = {
        {"HEADLESS", "'HEADLESS'"},
        {"'headless '", "'headless '"},
        {"window", "'window'"},
        {"\"$(printf 'headless\\033[31m')\"", "'headless\\x1b[31m'"},
    };
    // The shell expands the last value, so printf puts a real escape byte in it; the message must
    // show that byte as the text \x1b.
    for (const auto& c : cases) {
        const run_result r =
            run_quendaro("click 540 420\n", with_env(std::string("QUENDARO_VIDEO=") + c.value));
        EXPECT_EQ(r.exit_code, 1) << c.value;
        EXPECT_EQ(r.err,
                  std::string("QUENDARO_VIDEO must be headless or empty, not ") + c.err + "\n")
            << c.value;
        EXPECT_EQ(r.trace, "") << c.value;
    }
}

TEST(Settings, IconShowsTheThreeBallsOnASeeThroughBackground) {
    seticon();
    for (int size : {16, 48, 68, 256}) {
        const iconimage icon = icon_image(size);
        ASSERT_EQ(icon.argb.size(), static_cast<std::size_t>(size * size));
        EXPECT_EQ(icon.argb[0], 0u) << size; // nothing around the balls
    }
    // At 68 pixels the balls are the screen's own: the top of the red ball's outline, at its
    // centre (17, 17) less the radius 15, the green ball's, and the white ball's number; inside
    // a ball its black stays.
    const iconimage exact = icon_image(68);
    // Pixels lie row by row, so row 2, column 17 is at 2 * 68 + 17; the green ball's centre is 34
    // columns further on, at 51.
    EXPECT_EQ(exact.argb[2 * 68 + 17], 0xFFFF5555u);
    EXPECT_EQ(exact.argb[2 * 68 + 51], 0xFF55FF55u);
    EXPECT_EQ(exact.argb[35 * 68 + 34], 0xFFFFFFFFu);
    EXPECT_EQ(exact.argb[10 * 68 + 10], 0xFF000000u);
    // Halfway down, an edge of a ball blends with the see-through background: opaque in part.
    const iconimage small = icon_image(16);
    bool partly = false;
    // The top byte is the opacity, 0 for see-through and 255 for solid.
    for (const std::uint32_t px : small.argb) partly |= (px >> 24) > 0 && (px >> 24) < 255;
    EXPECT_TRUE(partly);
}

} // namespace
