/*
 * Checks an OptionBox, which puts a question with one button per option and passes the chosen
 * option to a callback. The fixture wires three buttons to OnSelectOption with their index, so a
 * tap travels from the button through the box to Record(), which keeps the option's id. Show can
 * also wait before the panel appears or stop the game's time, and the tests advance the clock in
 * fixed steps to see how the two work together.
 */
#include "framework/OptionBox.h"

#include "PanelScene.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using Lines = std::vector<std::string>;

namespace {

// An option box with three buttons in a row, each with its label below it, button i wired to
// OnSelectOption(i); the box sits on an object of its own, its panel hidden.
class OptionBoxes : public TestSupport::PanelScene {
protected:
    OptionBoxes() {
        Runtime::BuildScope scope(rt);
        box = rt.CreateObject("OptionBox")->AddComponent<OptionBox>();
        panel = Element("OptionPanel", {0, 0}, {1000, 800});
        panel->AddComponent<UI::Image>();
        box->panel = panel;
        box->textbox = AddText("Question", {0, 250}, panel);
        for (int i = 0; i < 3; ++i) {
            // The x positions are -330, 0 and 330. With a width of 300 this leaves 30 between
            // neighbours, so a tap on one button cannot land on another.
            UI::Button* b = AddButton(("Choice" + std::to_string(i)).c_str(), {-330.0f + 330.0f * i, -100},
                                      {300, 120}, panel);
            labels.push_back(AddText("Label", {0, 0}, b->GetSceneObject(), {280, 100}));
            // The index is captured by value, since i changes with each round and is gone after
            // the loop.
            b->onClick.AddPersistentListener([this, i] { box->OnSelectOption(i); });
            buttons.push_back(b);
            box->buttons.emplace_back(b);
        }
        panel->SetActive(false);
    }

    OptionBox::Callback Record() {
        return [this](const Option& o) { chosen.push_back(o.id); };
    }
    // Options(2) gives the ids "id0" and "id1" with the labels "Choice 0" and "Choice 1", all of
    // them enabled.
    std::vector<Option> Options(int n) const {
        std::vector<Option> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back("id" + std::to_string(i), "Choice " + std::to_string(i), true);
        return out;
    }
    bool Shown() const { return panel->ActiveSelf(); }
    // One digit per button from left to right: "110" means that the third is hidden. It reads each
    // button's own flag, so it also works while the panel is hidden.
    std::string Visible() const {
        std::string s;
        for (UI::Button* b : buttons)
            s += b->GetSceneObject()->ActiveSelf() ? '1' : '0';
        return s;
    }
    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i)
            rt.Step(dt);
    }

    OptionBox* box = nullptr;
    SceneObject* panel = nullptr;
    std::vector<UI::Button*> buttons;
    std::vector<UI::Text*> labels;
    Lines chosen;
    // Members are built before the constructor body runs, so messages from the set-up are captured
    // too.
    LogCapture log;
};

} // namespace

TEST_F(OptionBoxes, ShowsOneButtonPerOptionAndAnswersWithTheTappedOne) {
    // The last argument of an option says whether it can be chosen; Blue Comet gets a button that
    // is visible but cannot be pressed.
    box->Show("Pick a ship", {Option("red", "Red Rocket", true), Option("blue", "Blue Comet", false)},
              Record(), 0.0f, false);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(box->textbox->GetText(), "Pick a ship");
    EXPECT_EQ(Visible(), "110");
    EXPECT_EQ(labels[0]->GetText(), "Red Rocket");
    EXPECT_EQ(labels[1]->GetText(), "Blue Comet");
    EXPECT_TRUE(buttons[0]->Interactable());
    EXPECT_FALSE(buttons[1]->Interactable());
    Frame();

    Tap(ScreenPoint(buttons[1]));
    EXPECT_TRUE(chosen.empty()) << "a disabled option cannot be pressed";
    EXPECT_TRUE(Shown());
    Tap(ScreenPoint(buttons[0]));
    EXPECT_EQ(chosen, Lines{"red"});
    EXPECT_FALSE(Shown());

    // Fewer options the next time: the buttons left over are hidden again.
    box->Show("Again", Options(1), Record(), 0.0f, false);
    EXPECT_EQ(Visible(), "100");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(OptionBoxes, MoreOptionsThanButtonsShowsTheFirstOnesWithAWarning) {
    box->Show("Too many", Options(5), Record(), 0.0f, false);
    EXPECT_EQ(Visible(), "111");
    EXPECT_EQ(labels[2]->GetText(), "Choice 2");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              Lines{"OptionBox has 3 buttons for 5 options; showing the first 3"});
    Frame();
    Tap(ScreenPoint(buttons[2]));
    // The last button still answers with the option at its own index, although two more options
    // follow it.
    EXPECT_EQ(chosen, Lines{"id2"});
}

TEST_F(OptionBoxes, ADelayedBoxShowsAfterTheDelayInScaledTime) {
    box->Show("Later", Options(2), Record(), 0.5f, false);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Visible(), "110") << "the buttons are ready while the panel waits";
    // Three steps make 0.375 s, just short of the 0.5 s delay. The ten steps at scale 0 add
    // nothing, and one more at scale 1 reaches 0.5 exactly, because 0.125 has no rounding error in
    // a float.
    Steps(3, 0.125f);
    EXPECT_FALSE(Shown());
    rt.SetTimeScale(0.0f); // the wait stands still while the game is paused
    Steps(10, 0.125f);
    EXPECT_FALSE(Shown());
    rt.SetTimeScale(1.0f);
    Steps(1, 0.125f);
    EXPECT_TRUE(Shown()) << "after 0.5 s of scaled time";
}

TEST_F(OptionBoxes, APausingBoxShowsAtOnceEvenWithADelayAndAnsweringRestoresTime) {
    box->Show("Paused", Options(2), Record(), 2.0f, true);
    EXPECT_TRUE(Shown()) << "a delay would wait on the stopped time for ever";
    EXPECT_EQ(rt.TimeScale(), 0.0f);
    Frame();
    Tap(ScreenPoint(buttons[1]));
    EXPECT_EQ(chosen, Lines{"id1"});
    EXPECT_EQ(rt.TimeScale(), 1.0f);
    // 20 steps of 0.125 s make 2.5 s, more than the 2 s delay given to Show. A wait that was
    // started in spite of the pause would bring the panel back here.
    Steps(20, 0.125f);
    EXPECT_FALSE(Shown());
}

TEST_F(OptionBoxes, AnAnsweredBoxDoesNotComeBackWhenAnEarlierDelayRunsOut) {
    box->Show("Slow", Options(2), Record(), 0.5f, false);
    // Replaces the first box while its delay is still running, so that wait must not show the
    // panel any more.
    box->Show("Now", Options(2), Record(), 0.0f, false);
    Frame();
    Tap(ScreenPoint(buttons[0]));
    // One second in all, twice the first box's delay.
    Steps(8, 0.125f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(chosen, Lines{"id0"});
}

TEST_F(OptionBoxes, SelectingAnIndexWithoutAnOptionIsReportedAndIgnored) {
    box->Show("Two", Options(2), Record(), 0.0f, false);
    // Index 2 has a button but no option in this box, so the check has to go by the options shown
    // and not by the number of buttons.
    box->OnSelectOption(2);
    box->OnSelectOption(-1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (Lines{"OptionBox has no option 2 to select", "OptionBox has no option -1 to select"}));
}
