// The two animations, watched step by step: Delay and PutImage are wrapped at link time and the
// pointer is watched, so every wait, every hide and show and every exclusive-or copy is
// recorded, and the screen can be read before each step.
#include "bile/bile.h"
#include "graph/graph.h"
#include "support.h"
#include "toolkit_support.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

namespace {

struct call {
    char what;                  // 'D' Delay, 'H' hide, 'S' show, 'P' PutImage
    int x = 0, y = 0, mode = 0; // for Delay, x is the wait in ms
    const void* buf = nullptr;
};

std::vector<call> calls;
bool recording = false;
// Called at each Delay, before the step it paces, with the step's number.
std::function<void(int)> before_step;
int steps_seen = 0;

} // namespace

extern "C" {
void __real__Z5Delayi(int ms);
void __real__Z8PutImageiiPKvi(int x, int y, const void* buf, int mode);

void __wrap__Z5Delayi(int ms) {
    if (recording) {
        calls.push_back({'D', ms});
        if (before_step) before_step(steps_seen);
        ++steps_seen;
    }
    __real__Z5Delayi(ms);
}

void __wrap__Z8PutImageiiPKvi(int x, int y, const void* buf, int mode) {
    if (recording) calls.push_back({'P', x, y, mode, buf});
    __real__Z8PutImageiiPKvi(x, y, buf, mode);
}
}

namespace {

// Records the calls of one animation.
template <class F> void record(F animation) {
    calls.clear();
    steps_seen = 0;
    recording = true;
    pointer_watch = [](bool visible) { calls.push_back({visible ? 'S' : 'H'}); };
    animation();
    recording = false;
    pointer_watch = nullptr;
    before_step = nullptr;
    EXPECT_TRUE(pointer_kept());
}

std::vector<call> of_kind(char what) {
    std::vector<call> r;
    for (const call& c : calls)
        if (c.what == what) r.push_back(c);
    return r;
}

// Every step is a wait of pauza, then the copies with the pointer hidden around them only.
void expect_steps(int steps, int copies, int pause) {
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(steps * (copies + 3)));
    for (int i = 0; i < steps; ++i) {
        const call* c = &calls[i * (copies + 3)];
        ASSERT_EQ(c[0].what, 'D') << "step " << i;
        EXPECT_EQ(c[0].x, pause) << "step " << i;
        ASSERT_EQ(c[1].what, 'H') << "step " << i;
        for (int k = 0; k < copies; ++k) {
            ASSERT_EQ(c[2 + k].what, 'P') << "step " << i;
            EXPECT_EQ(c[2 + k].mode, xorput);
        }
        ASSERT_EQ(c[2 + copies].what, 'S') << "step " << i;
    }
}

class Animation : public ::testing::Test {
  protected:
    void SetUp() override {
        start_traced("");
        setpauza(2);
    }
};

struct move_case {
    const char* name;
    int x, y, newx, newy;
    int steps;
};

// Cases print as their names in the test listing.
void PrintTo(const move_case& c, std::ostream* os) {
    *os << c.name;
}

class MoveSteps : public Animation, public ::testing::WithParamInterface<move_case> {};

TEST_P(MoveSteps, TakesHalfTheLongerDistanceInStepsAndLandsWhereDrawWould) {
    const move_case c = GetParam();
    const auto expected = screen_of({{c.newx, c.newy, -42, 15}});
    bila b = ball(c.x, c.y, -42);
    screen_of({{c.x, c.y, -42, 15}});
    record([&] { b.move(c.newx, c.newy); });
    expect_steps(c.steps, 2, 2);
    EXPECT_EQ(screen_copy(), expected);
    EXPECT_EQ(b.getx(), c.newx);
    EXPECT_EQ(b.gety(), c.newy);
    EXPECT_EQ(b.getnr(), -42);
}

INSTANTIATE_TEST_SUITE_P(Distances, MoveSteps,
                         ::testing::Values(move_case{"one_place_right", 20, 40, 56, 40, 18},
                                           move_case{"keypad_to_first_place", 435, 305, 20, 40,
                                                     207},
                                           move_case{"five_pixels", 100, 100, 105, 100, 2},
                                           move_case{"down_a_row", 92, 200, 92, 250, 25},
                                           move_case{"longer_axis_odd", 300, 300, 249, 333, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Animation, MoveRoundsEachPositionAfreshHalvesToEven) {
    bila b = ball(100, 100, 3);
    b.draw();
    record([&] { b.move(105, 100); });
    const auto puts = of_kind('P');
    ASSERT_EQ(puts.size(), 4u);
    const int x0 = 84, y0 = 84;
    const int xs[4] = {x0, x0 + 2, x0 + 2, x0 + 5}; // 2.5 goes to 2
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(puts[k].x, xs[k]) << k;
        EXPECT_EQ(puts[k].y, y0) << k;
    }
}

TEST_F(Animation, MoveShowsThePictureAtEachStepAndKeepsTheFieldsUntilTheEnd) {
    bila b = ball(100, 100, 3);
    b.draw();
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<int> xs;
    before_step = [&](int) {
        frames.push_back(screen_copy());
        xs.push_back(b.getx());
    };
    record([&] { b.move(105, 100); });
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], screen_of({{100, 100, 3, 15}}));
    EXPECT_EQ(frames[1], screen_of({{102, 100, 3, 15}}));
    EXPECT_EQ(xs, (std::vector<int>{100, 100}));
}

TEST_F(Animation, MoveCarriesThePictureOverOtherBallsAndLeavesThemAlone) {
    // Across a row of balls to a place below it, as the insertion lesson does.
    screen_of({{20, 200, 1, 15}, {56, 200, 2, 3}, {92, 200, 3, 12}, {128, 200, 4, 10}});
    bila b = ball(20, 200, 1);
    b.move(164, 250);
    const auto moved = screen_copy();
    EXPECT_EQ(moved,
              screen_of({{56, 200, 2, 3}, {92, 200, 3, 12}, {128, 200, 4, 10}, {164, 250, 1, 15}}));
}

TEST_F(Animation, MoveCloserThanTwoPixelsOnlySetsTheFields) {
    const int targets[][2] = {{100, 100}, {101, 101}, {99, 101}, {101, 99}};
    for (const auto& t : targets) {
        const auto before = screen_of({{100, 100, 5, 15}});
        bila b = ball(100, 100, 5);
        record([&] { b.move(t[0], t[1]); });
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(screen_copy(), before);
        EXPECT_EQ(b.getx(), t[0]);
        EXPECT_EQ(b.gety(), t[1]);
    }
}

TEST_F(Animation, PauseIsWhatSetpauzaStored) {
    for (int pause : {0, 6, 300, -1}) {
        setpauza(pause);
        screen_of({{20, 40, 1, 15}});
        bila b = ball(20, 40, 1);
        record([&] { b.move(56, 40); });
        expect_steps(18, 2, pause);
    }
}

struct swap_case {
    const char* name;
    int left, right; // places in the row at y = 200
    int steps;
};

// Cases print as their names in the test listing.
void PrintTo(const swap_case& c, std::ostream* os) {
    *os << c.name;
}

class SwapSteps : public Animation, public ::testing::WithParamInterface<swap_case> {};

// A row of balls 1..17 numbered like their places, in alternating colours.
std::vector<shown> row_with(int a, int b) {
    std::vector<shown> row;
    for (int k = 1; k <= 17; ++k) {
        const int place = k == a ? b : k == b ? a : k;
        row.push_back({36 * place - 16, 200, k, k % 2 ? 15 : 3});
    }
    return row;
}

TEST_P(SwapSteps, ExchangesThePicturesAndPositionsOverAndUnderTheRow) {
    const swap_case c = GetParam();
    const auto expected = screen_of(row_with(c.left, c.right));
    screen_of(row_with(0, 0));
    bila l = ball(36 * c.left - 16, 200, c.left);
    bila r = ball(36 * c.right - 16, 200, c.right);
    record([&] { l.swap(r, 100); });
    expect_steps(c.steps, 4, 2);
    EXPECT_EQ(screen_copy(), expected);
    EXPECT_EQ(l.getx(), 36 * c.right - 16);
    EXPECT_EQ(r.getx(), 36 * c.left - 16);
    EXPECT_EQ(l.gety(), 200);
    EXPECT_EQ(r.gety(), 200);
    EXPECT_EQ(l.getnr(), c.left);
    EXPECT_EQ(r.getnr(), c.right);
}

INSTANTIATE_TEST_SUITE_P(Distances, SwapSteps,
                         ::testing::Values(swap_case{"neighbours", 4, 5, 200},
                                           swap_case{"eleven_places", 2, 13, 200},
                                           swap_case{"twelve_places", 2, 14, 432},
                                           swap_case{"whole_row", 1, 17, 576}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Animation, SwapGivesTheSameFramesWhicheverBallIsTheReceiver) {
    struct run {
        std::vector<call> puts;
        std::vector<std::vector<std::uint8_t>> frames;
        int lx, ly, rx, ry;
    };
    auto once = [&](bool left_receives) {
        run out;
        screen_of({{56, 200, 10, 12}, {92, 200, 20, 10}, {128, 200, 30, 15}});
        bila l = ball(56, 200, 10), r = ball(128, 200, 30);
        before_step = [&](int i) {
            if (i % 20 == 0) out.frames.push_back(screen_copy());
        };
        record([&] { left_receives ? l.swap(r, 100) : r.swap(l, 100); });
        out.frames.push_back(screen_copy());
        out.puts = of_kind('P');
        out.lx = l.getx();
        out.ly = l.gety();
        out.rx = r.getx();
        out.ry = r.gety();
        return out;
    };
    const run a = once(true), b = once(false);
    ASSERT_EQ(a.puts.size(), b.puts.size());
    for (std::size_t k = 0; k < a.puts.size(); ++k) {
        EXPECT_EQ(a.puts[k].x, b.puts[k].x) << k;
        EXPECT_EQ(a.puts[k].y, b.puts[k].y) << k;
    }
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(std::vector<int>({a.lx, a.ly, a.rx, a.ry}),
              std::vector<int>({b.lx, b.ly, b.rx, b.ry}));
    EXPECT_EQ(a.lx, 128);
    EXPECT_EQ(a.rx, 56);
}

TEST_F(Animation, RightBallRisesAHundredPixelsAtTheMiddleStepAndTheLeftSinks) {
    // Left ball light red, right ball light green, neighbours on the row at y = 200.
    screen_of({{56, 200, 1, 12}, {92, 200, 2, 10}});
    bila l = ball(56, 200, 1), r = ball(92, 200, 2);
    // The highest row of the right ball and the lowest of the left one on the screen, as each
    // step left them.
    std::vector<int> top, bottom;
    auto look = [&] {
        int t = maxy, b = 0;
        for (int y = 0; y <= maxy; ++y)
            for (int x = 0; x <= maxx; ++x) {
                const int c = screen_pixels()[y * screen_width + x];
                if (c == 10) t = std::min(t, y);
                if (c == 12) b = std::max(b, y);
            }
        top.push_back(t);
        bottom.push_back(b);
    };
    before_step = [&](int i) {
        if (i > 0) look();
    };
    record([&] { l.swap(r, 100); });
    look();
    ASSERT_EQ(top.size(), 200u);
    EXPECT_EQ(top[99], 200 - rbila - 100); // a quarter turn: half of the 200 steps
    EXPECT_EQ(bottom[99], 200 + rbila + 100);
    EXPECT_EQ(*std::min_element(top.begin(), top.end()), 200 - rbila - 100);
    EXPECT_EQ(*std::max_element(bottom.begin(), bottom.end()), 200 + rbila + 100);
    EXPECT_EQ(top[199], 200 - rbila);
    // Each step puts the right picture (taken at x 76) on the upper arc and the left one (taken
    // at x 40) on the lower arc.
    const auto puts = of_kind('P');
    ASSERT_EQ(puts[0].x, 76);
    ASSERT_EQ(puts[1].x, 40);
    for (std::size_t k = 0; k < puts.size(); ++k) {
        const bool right = k % 2 == 0;
        EXPECT_EQ(puts[k].buf, puts[right ? 0 : 1].buf) << k;
        EXPECT_TRUE(right ? puts[k].y <= 184 : puts[k].y >= 184) << k;
    }
}

TEST_F(Animation, SwapWithNoStepToTakeOnlyExchangesTheFields) {
    for (double height : {0.0, -100.0, 0.2}) {
        const auto before = screen_of({{100, 200, 1, 15}});
        bila a = ball(100, 200, 1), b = ball(100, 260, 2);
        record([&] { a.swap(b, height); });
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(screen_copy(), before);
        EXPECT_EQ(a.gety(), 260);
        EXPECT_EQ(b.gety(), 200);
        EXPECT_EQ(a.getnr(), 1);
    }
}

// Caps the address space of the process headroom bytes above what it uses now.
void cap_memory(unsigned long headroom) {
    unsigned long pages = 0;
    std::ifstream("/proc/self/statm") >> pages; // its buffer is given back before the cap
    const rlim_t cap = pages * 4096ul + headroom;
    const rlimit lim{cap, cap};
    setrlimit(RLIMIT_AS, &lim);
}

// Takes all the memory left under the cap, in ever smaller blocks kept on a list. malloc fails
// without throwing, so nothing runs on the way that could give memory back.
void* volatile taken = nullptr;

void exhaust_memory() {
    cap_memory(16ul << 20);
    for (std::size_t size = 1 << 20; size >= sizeof(void*); size /= 4)
        while (void** block = static_cast<void**>(std::malloc(size))) {
            *block = taken;
            taken = block;
        }
}

TEST(AnimationDeath, NoMemoryForThePictureEndsTheProgramWithAMessage) {
    start_traced("");
    bila b = ball(100, 100, 1);
    b.draw();
    EXPECT_EXIT(
        {
            exhaust_memory();
            b.move(200, 100);
        },
        ::testing::ExitedWithCode(1), "no memory");
    EXPECT_EXIT(
        {
            exhaust_memory();
            bila other = ball(136, 100, 2);
            b.swap(other, 100);
        },
        ::testing::ExitedWithCode(1), "no memory");
}

TEST(AnimationMemory, EveryPictureIsGivenBack) {
    // Ten thousand one-step animations in 2 MB: a picture kept by any of them runs out.
    start_traced("");
    setpauza(0);
    bila a = ball(100, 100, 1), b = ball(102, 100, 2);
    a.draw();
    b.draw();
    EXPECT_EXIT(
        {
            cap_memory(2ul << 20);
            for (int i = 0; i < 5000; ++i) {
                a.move(a.getx(), a.gety() + (i % 2 ? -2 : 2));
                a.swap(b, 0.6);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
