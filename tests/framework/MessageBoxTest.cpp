/*
 * Drives a MessageBox the way a player would: Show puts up the text and the buttons, then a tap or
 * a key answers, which hides the panel and calls the callback. The fixture builds the box with its
 * panel hidden, and Record() collects the answers so that tests can check both their values and
 * their number. The box can also stop the game's time while it is shown, so several tests follow
 * the time scale before, during and after an answer.
 */
#include "framework/MessageBox.h"

#include "PanelScene.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using Results = std::vector<MessageBoxResult>;

namespace {

class MessageBoxes : public TestSupport::PanelScene {
protected:
    MessageBoxes() : m(AddMessageBox()) { Frame(); }

    // The callback writes into the fixture's own list, so answers from several boxes add up there
    // unless a test clears it.
    MessageBox::Callback Record() {
        return [this](MessageBoxResult r) { answers.push_back(r); };
    }
    bool Shown() const { return m.panel->ActiveSelf(); }

    MessageBoxParts m;
    Results answers;
};

} // namespace

TEST_F(MessageBoxes, ShowsAtOnceWithTheCancelButtonOnlyForOkCancel) {
    // The quotes and the colour tag must reach the text component unchanged.
    const std::string text = "Not enough credits to purchase <color=\"red\">Rocket</color>";
    m.box->Show(text, MessageBoxType::OK, Record(), false);
    EXPECT_TRUE(Shown()) << "shown before any frame";
    EXPECT_EQ(m.text->GetText(), text);
    EXPECT_FALSE(m.cancel->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(m.ok->GetSceneObject()->ActiveSelf());

    m.box->Show("Quit?", MessageBoxType::OK_CANCEL, Record(), false);
    EXPECT_TRUE(m.cancel->GetSceneObject()->ActiveSelf());
    // Going back to OK after OK_CANCEL shows that each Show sets the Cancel button anew and does
    // not keep the state of the last box.
    m.box->Show("Again", MessageBoxType::OK, Record(), false);
    EXPECT_FALSE(m.cancel->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(answers.empty());
}

TEST_F(MessageBoxes, TappingAButtonClosesTheBoxAndAnswersOnce) {
    struct Case {
        bool pressOk;
        MessageBoxResult expected;
    };
    for (const Case& c : {Case{true, MessageBoxResult::OK}, Case{false, MessageBoxResult::CANCEL}}) {
        answers.clear();
        m.box->Show("Sure?", MessageBoxType::OK_CANCEL, Record(), false);
        // The panel was hidden until now, so it gets a frame before the tap is aimed at one of its
        // buttons.
        Frame();
        Tap(ScreenPoint(c.pressOk ? m.ok : m.cancel));
        EXPECT_FALSE(Shown());
        EXPECT_EQ(answers, Results{c.expected});
        // Further frames would reveal an answer that is delivered a second time.
        Frames(2);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(MessageBoxes, APausingBoxStopsTimeAndAnsweringSetsTheScaleToOne) {
    // Starting from 0.5 and 0 tells "set to 1" apart from "put back to the earlier value"; a start
    // at 1 alone could not.
    for (float before : {1.0f, 0.5f, 0.0f}) {
        rt.SetTimeScale(before);
        m.box->Show("Paused", MessageBoxType::OK, Record(), true);
        EXPECT_EQ(rt.TimeScale(), 0.0f);
        // Taken after Show, when the scale is already 0, so the three frames below must add
        // nothing to it.
        const double scaled = rt.TimeSinceStart();
        Frames(3);
        EXPECT_EQ(rt.TimeSinceStart(), scaled) << "scaled time stands still";
        // The keyboard still works while paused: OK is the box's default selection.
        EXPECT_EQ(Selected(), "OK");
        Key(KeyCode::Return);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(rt.TimeScale(), 1.0f) << "1 after the answer, whatever it was before (" << before << ")";
    }
    // One answer per round of the loop, three in all.
    EXPECT_EQ(answers, (Results{MessageBoxResult::OK, MessageBoxResult::OK, MessageBoxResult::OK}));
}

TEST_F(MessageBoxes, ABoxThatDoesNotPauseLeavesTheTimeScaleAlone) {
    rt.SetTimeScale(0.5f);
    m.box->Show("Hi", MessageBoxType::OK_CANCEL, Record(), false);
    EXPECT_EQ(rt.TimeScale(), 0.5f);
    Frame();
    // Cancel answers a box that never paused, so the 0.5 set by the test has to survive the
    // closing as well as the showing.
    Tap(ScreenPoint(m.cancel));
    EXPECT_EQ(rt.TimeScale(), 0.5f);
}

TEST_F(MessageBoxes, ASecondShowReplacesTheMessageAndTheCallback) {
    Results first;
    m.box->Show(
        "First", MessageBoxType::OK, [&](MessageBoxResult r) { first.push_back(r); }, false);
    m.box->Show("Second", MessageBoxType::OK_CANCEL, Record(), false);
    EXPECT_EQ(m.text->GetText(), "Second");
    Frame();
    Tap(ScreenPoint(m.cancel));
    EXPECT_TRUE(first.empty()) << "the earlier caller is never answered";
    EXPECT_EQ(answers, Results{MessageBoxResult::CANCEL});
}

TEST_F(MessageBoxes, WithoutACallbackTheAnswerJustClosesTheBox) {
    // Listens from before Show, so a complaint about the missing callback at any point would be
    // caught.
    LogCapture log;
    m.box->Show("No answer needed", MessageBoxType::OK, nullptr, false);
    Frame();
    Tap(ScreenPoint(m.ok));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MessageBoxes, AnAnswerMayAskTheNextQuestion) {
    Results second;
    m.box->Show(
        "Buy it?", MessageBoxType::OK_CANCEL,
        [&](MessageBoxResult r) {
            answers.push_back(r);
            // Show is called again from inside the answer. The box has to hide its panel and let
            // go of the old callback before it calls it; done afterwards, that would hide the
            // second question or drop its callback.
            MessageBox::Instance()->Show(
                "Really?", MessageBoxType::OK_CANCEL, [&](MessageBoxResult r2) { second.push_back(r2); },
                false);
        },
        false);
    Frame();
    Tap(ScreenPoint(m.ok));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m.text->GetText(), "Really?");
    Frame();
    Tap(ScreenPoint(m.cancel));
    // The first callback ran once; the second question's answer went to its own list alone.
    EXPECT_EQ(answers, Results{MessageBoxResult::OK});
    EXPECT_EQ(second, Results{MessageBoxResult::CANCEL});
    EXPECT_FALSE(Shown());
}
