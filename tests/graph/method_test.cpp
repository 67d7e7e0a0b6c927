// What a lesson tells the layer about its method: the panel takes the line and the counts only
// as a step wait begins, numbers the lesson's step waits from 1, and shows nothing outside a
// lesson.
#include "graph/backend.h"
#include "graph/method.h"

#include <gtest/gtest.h>

namespace {

const methodtext text = {"a method", {"first", "second"}, {"compared", "moved"}};

// The lesson's next step wait begins.
int steps = 0;
void step_wait() {
    method_step_began(++steps);
}

TEST(Method, PanelTakesTheLineAndCountsAsAStepWaitBegins) {
    BeginMethod(text);
    const unsigned begun = GetMethodPanel().shown;
    EXPECT_EQ(GetMethodPanel().text.name, "a method");
    EXPECT_EQ(GetMethodPanel().step, 0);
    MethodLine(2);
    MethodCompared(3);
    MethodMoved();
    EXPECT_EQ(GetMethodPanel().count[0], 0);
    EXPECT_EQ(GetMethodPanel().shown, begun);

    steps = 0;
    step_wait();
    MethodLine(1);
    MethodCompared();
    const methodpanel& p = GetMethodPanel();
    EXPECT_EQ(p.step, 1);
    EXPECT_EQ(p.line, 2);
    EXPECT_EQ(p.count[0], 3);
    EXPECT_EQ(p.count[1], 1);
    EXPECT_NE(p.shown, begun);

    step_wait();
    EXPECT_EQ(GetMethodPanel().step, 2);
    EXPECT_EQ(GetMethodPanel().line, 1);
    EXPECT_EQ(GetMethodPanel().count[0], 4);
}

TEST(Method, EachLessonStartsAfreshAndNoneShowsNothing) {
    BeginMethod(text);
    MethodLine(2);
    MethodCompared();
    step_wait();
    BeginMethod(text);
    EXPECT_EQ(GetMethodPanel().step, 0);
    steps = 0;
    step_wait();
    EXPECT_EQ(GetMethodPanel().step, 1);
    EXPECT_EQ(GetMethodPanel().line, 0);
    EXPECT_EQ(GetMethodPanel().count[0], 0);

    EndMethod();
    const unsigned ended = GetMethodPanel().shown;
    EXPECT_EQ(GetMethodPanel().text.name, "");
    EXPECT_TRUE(GetMethodPanel().text.lines.empty());
    // Waits outside a lesson change nothing.
    step_wait();
    EXPECT_EQ(GetMethodPanel().step, 0);
    EXPECT_EQ(GetMethodPanel().shown, ended);
}

TEST(Method, TheStepsExplanationIsTheOneDrawnSinceTheLastErasing) {
    BeginMethod(text);
    MethodSays("an old line");
    MethodSaysNothing();
    MethodSays("first");
    MethodSays("");
    MethodSays("second");
    EXPECT_TRUE(GetMethodPanel().narration.empty()) << "shown at the step wait only";
    step_wait();
    EXPECT_EQ(GetMethodPanel().narration, (std::vector<std::string>{"first", "second"}));
    MethodSaysNothing();
    step_wait();
    EXPECT_TRUE(GetMethodPanel().narration.empty());
}

} // namespace
