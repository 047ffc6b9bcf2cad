/*
 * Checks which instance counts as current when several Runtimes, scopes or log captures overlap
 * and end in an arbitrary order. A new instance takes over on construction, and ending one drops
 * its own entry, so the newest one still alive answers. The death test needs no Runtime left alive
 * by earlier tests.
 */
#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Engine;

namespace {

TEST(CurrentInstance, RuntimesEndingOutOfOrderLeaveTheNewestLiveOneCurrent) {
    auto first = std::make_unique<Runtime>();
    auto second = std::make_unique<Runtime>();
    auto third = std::make_unique<Runtime>();
    EXPECT_EQ(Runtime::CurrentOrNull(), third.get());
    second.reset(); // not the newest: nothing changes
    EXPECT_EQ(Runtime::CurrentOrNull(), third.get());
    third.reset(); // skips the one that already ended
    EXPECT_EQ(Runtime::CurrentOrNull(), first.get());
    EXPECT_EQ(&Runtime::Current(), first.get());
    first.reset();
    EXPECT_EQ(Runtime::CurrentOrNull(), nullptr);
}

TEST(CurrentInstance, NestedScopesOfOneInstanceEndOneAtATime) {
    struct Thing {};
    Thing a, b;
    ScopedCurrent<Thing> outer(&a);
    {
        ScopedCurrent<Thing> again(&a);
        ScopedCurrent<Thing> other(&b);
        EXPECT_EQ(CurrentInstance<Thing>::Get(), &b);
    }
    // Ending again removed one entry for a, not both, so the entry from outer still answers.
    EXPECT_EQ(CurrentInstance<Thing>::Get(), &a);
    // outer is still alive here, so its destructor later runs with its entry already gone.
    CurrentInstance<Thing>::RemoveAll(&a);
    EXPECT_EQ(CurrentInstance<Thing>::Get(), nullptr);
}

TEST(CurrentInstance, LogCapturesEndingOutOfOrderKeepCapturing) {
    auto outer = std::make_unique<LogCapture>(true);
    auto inner = std::make_unique<LogCapture>(true);
    outer.reset();
    Log::Info("still captured");
    EXPECT_TRUE(inner->Contains("still captured"));
}

TEST(CurrentInstanceDeathTest, NoRuntimeStopsWithAMessage) {
    ASSERT_EQ(Runtime::CurrentOrNull(), nullptr);
    EXPECT_DEATH(Runtime::Current(), "no current runtime");
}

} // namespace
