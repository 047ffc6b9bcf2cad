/*
 * Checks how a SpriteStateMachine applies a chosen look to two SpriteRenderers. The fixture builds
 * one object holding the machine and the background renderer, gives it a child with the foreground
 * renderer, and fills the state list. The tests select states by index, by name or from a separate
 * SpriteState, then read back the colours, the sprite and the current state. gtest builds a new
 * fixture for each test, so edits to the state list don't carry over.
 */
#include "tests/blockpuzzle/BoardFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

using namespace Engine;
using Tolvane::SpriteState;
using Tolvane::SpriteStateMachine;

namespace {

struct StateMachineTest : ::testing::Test {
    Runtime rt;
    SpriteRenderer* fg = nullptr;
    SpriteRenderer* bg = nullptr;
    SpriteStateMachine* machine = nullptr;
    SpritePtr tileSprite = Sprite::Create(std::make_shared<Texture2D>(4, 4));

    StateMachineTest() {
        Runtime::BuildScope scope(rt);
        auto* obj = rt.CreateObject("cell");
        bg = obj->AddComponent<SpriteRenderer>();
        fg = rt.CreateObject("fg", obj)->AddComponent<SpriteRenderer>();
        machine = obj->AddComponent<SpriteStateMachine>();
        machine->foreground = fg;
        machine->background = bg;
        machine->states = TestSupport::SlotStates();
        // State 3 ("up-right") gets a sprite and state 1 is expected to have none, so moving from
        // 3 to 1 shows that the old sprite is cleared.
        machine->states[3].foreground = tileSprite;
        machine->states[3].foregroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
    }
};

TEST_F(StateMachineTest, NothingIsSelectedBeforeTheFirstSelection) {
    EXPECT_EQ(machine->GetState(), nullptr);
    EXPECT_EQ(machine->GetStateName(), "");
}

TEST_F(StateMachineTest, ApplyingAStateSetsBothRenderers) {
    machine->SetState(3);
    EXPECT_EQ(machine->GetStateName(), "up-right");
    EXPECT_EQ(fg->GetSprite(), tileSprite);
    EXPECT_EQ(fg->Color(), Rgba(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(bg->Color(), machine->states[3].backgroundColor);
    machine->SetState(1);
    EXPECT_EQ(machine->GetStateName(), "highlight");
    EXPECT_EQ(fg->GetSprite(), nullptr);
}

TEST_F(StateMachineTest, RepeatedNameRecoloursAndPlainRepeatRestoresOwnColour) {
    const Rgba red(1, 0, 0, 1);
    machine->SetState("up-right");
    machine->SetState("up-right", red);
    EXPECT_EQ(bg->Color(), red);
    // Selecting the current state again still has to apply it. An early return for an unchanged
    // name would leave the background red here.
    machine->SetState("up-right");
    EXPECT_EQ(bg->Color(), machine->states[3].backgroundColor);
    machine->SetState(3, red);
    EXPECT_EQ(bg->Color(), red);
}

TEST_F(StateMachineTest, UnknownNameLeavesTheLookInPlace) {
    machine->SetState("vertical", Rgba(0, 0, 1, 1));
    machine->SetState("no-such-state");
    EXPECT_EQ(machine->GetStateName(), "vertical");
    EXPECT_EQ(bg->Color(), Rgba(0, 0, 1, 1));
}

TEST_F(StateMachineTest, DuplicateNamesSelectTheFirstUnlessCurrentHasTheName) {
    // Copied before push_back, because growing the vector may move its elements. The copy becomes
    // index 5.
    SpriteState second = machine->states[4];
    second.backgroundColor = {0.9f, 0.0f, 0.9f, 1.0f};
    machine->states.push_back(second); // a second "vertical"
    machine->SetState(5);
    machine->SetState("vertical");
    EXPECT_EQ(machine->GetState(), &machine->states[5]) << "the current state already has the name";
    machine->SetState(0);
    machine->SetState("vertical");
    EXPECT_EQ(machine->GetState(), &machine->states[4]);
}

} // namespace

namespace {

TEST_F(StateMachineTest, AnIndexOutsideTheStatesLogsAndKeepsTheLook) {
    machine->SetState(3);
    // With 5 states the valid indexes are 0 to 4, so 5 is the first one past the end.
    for (int bad : {-1, 5, 1000}) {
        LogCapture capture(true);
        machine->SetState(bad);
        machine->SetState(bad, Rgba(1, 0, 0, 1));
        // Two messages are expected, one from each SetState overload.
        EXPECT_EQ(capture.Texts(LogLevel::Error),
                  std::vector<std::string>(2, "SpriteStateMachine: state index " + std::to_string(bad) +
                                                  " is out of range (5 states)"));
        EXPECT_EQ(machine->GetStateName(), "up-right");
        EXPECT_EQ(fg->GetSprite(), tileSprite);
    }
}

TEST_F(StateMachineTest, TheSelectionSurvivesChangesToTheStateList) {
    machine->SetState(3);
    machine->states.resize(200); // reallocates: a kept pointer would now dangle
    EXPECT_EQ(machine->GetStateName(), "up-right");
    machine->states.resize(2);
    // Index 3 is gone from a list of 2, so the machine reports no current state.
    EXPECT_EQ(machine->GetState(), nullptr);

    {
        SpriteState temporary;
        temporary.name = "outside";
        machine->Set(temporary);
    }
    // The temporary is destroyed by now, so the machine must hold its own copy of the state.
    EXPECT_EQ(machine->GetStateName(), "outside");
}

} // namespace
