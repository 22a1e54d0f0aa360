// The stages of start-up that report when they finish, in the order loadDemo runs them, each with
// the name the benchmark prints for it.
#pragma once

#include <functional>

enum class StartupStep { Programs, Models, ShadowMap, Sky, Targets };

struct StartupStepInfo {
    StartupStep step;
    const char* name;
};

constexpr StartupStepInfo kStartupSteps[] = {
    {StartupStep::Programs, "programs"},    {StartupStep::Models, "models"},
    {StartupStep::ShadowMap, "shadow-map"}, {StartupStep::Sky, "sky"},
    {StartupStep::Targets, "targets"},
};

constexpr const char* startupStepName(StartupStep step) {
    return kStartupSteps[static_cast<int>(step)].name;
}

// True when entry i of kStartupSteps is the step numbered i, so that startupStepName can index it.
constexpr bool startupStepsInOrder() {
    constexpr int count = static_cast<int>(sizeof kStartupSteps / sizeof kStartupSteps[0]);
    for (int i = 0; i < count; ++i)
        if (static_cast<int>(kStartupSteps[i].step) != i) return false;
    return true;
}
static_assert(startupStepsInOrder(), "kStartupSteps lists the steps in the order of StartupStep");

// Called by loadDemo as each step finishes.
using StartupHook = std::function<void(StartupStep step)>;
