// The frame's passes, in the order the frame runs them, each with the name the overlay and the
// benchmark print. The frame, the overlay's rows, the benchmark's table and the tests all read this
// one table, so a pass added to the frame is added here and everything that lists passes follows.
#pragma once

enum class Pass { Shadow, Capture, Lit, Light, Figure, Sky, Blur, Composite, Antialias };

struct PassInfo {
    Pass pass;
    const char* name;
};

constexpr PassInfo kPasses[] = {
    {Pass::Shadow, "shadow"}, {Pass::Capture, "capture"},     {Pass::Lit, "lit"},
    {Pass::Light, "light"},   {Pass::Figure, "figure"},       {Pass::Sky, "sky"},
    {Pass::Blur, "blur"},     {Pass::Composite, "composite"}, {Pass::Antialias, "antialias"},
};

constexpr int kPassCount = static_cast<int>(sizeof kPasses / sizeof kPasses[0]);

constexpr const char* passName(Pass pass) { return kPasses[static_cast<int>(pass)].name; }
// The pass that finishes the window's picture; what is drawn over the frame comes after it.
constexpr Pass kLastPass = kPasses[kPassCount - 1].pass;

// True when entry i of kPasses is the Pass numbered i, so that passName can index the table.
constexpr bool passesInOrder() {
    for (int i = 0; i < kPassCount; ++i)
        if (static_cast<int>(kPasses[i].pass) != i) return false;
    return true;
}
static_assert(passesInOrder(), "kPasses lists the passes in the order of Pass");
