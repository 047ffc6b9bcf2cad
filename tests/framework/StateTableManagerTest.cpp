/*
 * Checks a table that switches objects on or off by state name. Setting a name applies the entries
 * that carry it and remembers the name, even when no entry matches. Objects outside those entries
 * stay as they were, so the result depends on the states set before.
 */
#include "framework/StateTableManager.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Engine;
using namespace Tolvane;

namespace {
// Entries: "menu" shows a and b and hides c; "play" hides a; "menu" appears twice so both entries
// must apply.
struct TableFixture : ::testing::Test {
    Runtime rt;
    SceneObject* a = rt.CreateObject("a");
    SceneObject* b = rt.CreateObject("b");
    SceneObject* c = rt.CreateObject("c");
    StateTableManager* table = rt.CreateObject("table")->AddComponent<StateTableManager>();

    TableFixture() {
        a->SetActive(false);
        b->SetActive(false);
        table->states = {
            TableState{"menu", {a, b}, true},
            TableState{"play", {a}, false},
            TableState{"menu", {c}, false},
        };
    }
    // Joins the names of the active objects in the fixed order a, b, c: "ab" means that a and b
    // are on and c is off.
    std::string Active() const {
        std::string s;
        for (SceneObject* o : {a, b, c})
            if (o->ActiveSelf())
                s += o->Name();
        return s;
    }
};
} // namespace

TEST_F(TableFixture, NamingAStateAppliesEveryEntryOfThatNameAndUndoesNothing) {
    EXPECT_EQ(table->State(), "");
    table->SetState("menu");
    EXPECT_EQ(Active(), "ab");
    EXPECT_TRUE(table->IsState("menu"));
    EXPECT_FALSE(table->IsState("Menu"));
    table->SetState("play");
    EXPECT_EQ(Active(), "b") << "b stays on: entries of the old state are not undone";
    EXPECT_EQ(table->State(), "play");
    table->SetState("unlisted");
    EXPECT_EQ(Active(), "b");
    EXPECT_EQ(table->State(), "unlisted");
}

TEST_F(TableFixture, WritingTheCurrentNameAgainAppliesItAgain) {
    table->SetState("menu");
    // Both objects are put opposite to what "menu" gives, so "ab" can only come from applying its
    // entries again.
    a->SetActive(false);
    c->SetActive(true);
    table->SetState(std::string("menu"));
    EXPECT_EQ(Active(), "ab");
}

TEST_F(TableFixture, NullIsIgnored) {
    table->SetState("menu");
    // With a switched off, treating null as a repeat of "menu" would turn it on again and give
    // "ab".
    a->SetActive(false);
    table->SetState(nullptr);
    table->SetState(std::nullopt);
    const char* none = nullptr;
    table->SetState(none);
    EXPECT_EQ(table->State(), "menu");
    EXPECT_EQ(Active(), "b") << "nothing was applied";
}

TEST_F(TableFixture, DestroyedObjectsInAnEntryAreSkipped) {
    rt.Destroy(a);
    table->SetState("menu");
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(c->ActiveSelf());
}
