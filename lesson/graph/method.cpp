#include "graph/method.h"

#include "graph/backend.h"
#include "graph/language.h"

namespace {

// What the method has done so far, and what the panel shows of it.
int line = 0;
int count[2] = {};
std::vector<std::string> narration;
methodpanel panel;

} // namespace

void BeginMethod(const methodtext& text) {
    line = 0;
    count[0] = count[1] = 0;
    narration.clear();
    const unsigned shown = panel.shown;
    panel = methodpanel{};
    // The texts come in Romanian, marked in the lesson's table; the panel shows them in the
    // language in force.
    panel.text.name = tr(text.name.c_str());
    for (const std::string& l : text.lines) panel.text.lines.push_back(tr(l.c_str()));
    for (int i = 0; i < 2; ++i) panel.text.counters[i] = tr(text.counters[i].c_str());
    panel.shown = shown + 1;
}

void EndMethod() {
    if (panel.text.name.empty()) return;
    BeginMethod(methodtext{});
}

void MethodLine(int n) {
    line = n;
}

void MethodCompared(int n) {
    count[0] += n;
}

void MethodMoved(int n) {
    count[1] += n;
}

void MethodSays(const std::string& s) {
    if (!s.empty()) narration.push_back(s);
}

void MethodSaysNothing() {
    narration.clear();
}

const methodpanel& GetMethodPanel() {
    return panel;
}

void method_step_began(int step) {
    if (panel.text.name.empty()) return;
    panel.step = step;
    panel.line = line;
    panel.count[0] = count[0];
    panel.count[1] = count[1];
    panel.narration = narration;
    ++panel.shown;
}
