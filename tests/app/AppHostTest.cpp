// The host around a runtime: a start that fails half-way (no font, no display) leaves the runtime
// as it was, so tearing it down afterwards touches nothing of the host.

#include "app/AppHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(AppHostTest, AFailedStartLeavesNothingRegisteredWithTheRuntime) {
    Engine::Runtime rt;
    const std::size_t before = rt.SubsystemCount();
    Engine::AppLoopOptions options;
    options.display.headless = true;
    options.fonts.regular = {"/nonexistent/font.ttf"};
    options.fonts.bold.clear();
    EXPECT_THROW(Tolvane::AppHost(rt, options), std::runtime_error);
    EXPECT_EQ(rt.SubsystemCount(), before);
    // A step and the runtime's shutdown would call into the host's destroyed members.
    rt.Step(1.0f / 60.0f);
}

TEST(AppHostTest, AWorkingStartRegistersAndTheEndUnregisters) {
    Engine::Runtime rt;
    const std::size_t before = rt.SubsystemCount();
    Engine::AppLoopOptions options;
    options.display.headless = true;
    options.frames = 2;
    {
        Tolvane::AppHost host(rt, options);
        EXPECT_GT(rt.SubsystemCount(), before);
        EXPECT_EQ(host.Run(), 2);
    }
    EXPECT_EQ(rt.SubsystemCount(), before);
}

} // namespace
