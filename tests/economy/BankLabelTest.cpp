// The balance and debt labels and the bar graph.

#include "EconomyScene.h"

#include "economy/BankLabel.h"
#include "economy/BarGraph.h"
#include "economy/DebtLabel.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using EconomyTest::EconomyScene;
using Tolvane::BankLabel;
using Tolvane::BankManager;

namespace {

// Runs the labels and the bar graph on the scene's runtime and compares what they display with
// what they hold. The label tests build one with MakeLabel, mostly change a balance through
// BankManager, and pass time with Steps; the graph tests build their objects by hand and step the
// runtime directly. MakeLabel leaves `text` pointing at the newest label's display, while Value()
// gives the number counted so far. A count advances only as frames run, so a check placed straight
// after SetBank sees where the count starts.
class Labels : public EconomyScene {
protected:
    template <typename T> T* MakeLabel(const char* account = "bank") {
        Engine::Runtime::BuildScope scope(rt);
        Engine::SceneObject* obj = rt.CreateObject("Label");
        text = obj->AddComponent<Engine::UI::Text>();
        T* label = obj->AddComponent<T>();
        // DebtLabel takes no account, so this branch is compiled for BankLabel alone and `account`
        // is ignored for other types. The name is set while the build scope is still open.
        if constexpr (std::is_same_v<T, BankLabel>)
            label->accountName = account;
        return label;
    }
    // Runs physics steps of 0.02 s, one per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(0.02f);
    }

    Engine::UI::Text* text = nullptr;
};

TEST_F(Labels, ShowsTheBalanceWhenEnabledAndCountsFromItsOwnLastValue) {
    BankManager::SetBank(1234);
    BankLabel* label = MakeLabel<BankLabel>();
    EXPECT_EQ(text->GetText(), "$1,234");
    // Enabling writes the balance to the text but leaves the counter at 0, which is why the next
    // update starts from $0.
    EXPECT_EQ(label->Value(), 0);
    BankManager::SetBank(2000);
    EXPECT_EQ(text->GetText(), "$0"); // a new label counts from 0, not from what it showed
    // 25 steps of 0.02 s are half of the one-second count: 0 + 2000 * 0.5 = 1000.
    Steps(25);
    EXPECT_EQ(text->GetText(), "$1,000");
    Steps(26); // fifty steps of 0.02 s add up to a hair under one second in float
    EXPECT_EQ(text->GetText(), "$2,000");
    EXPECT_EQ(label->Value(), 2000);
    EXPECT_FALSE(label->Counting());
}

TEST_F(Labels, ASecondUpdateRestartsFromTheValueReachedAndEndsExactlyOnIt) {
    BankLabel* label = MakeLabel<BankLabel>();
    BankManager::SetBank(1000);
    Steps(25); // half a second
    const int reached = label->Value();
    // One step moves the count by 1000 * 0.02 = 20, so the tolerance is a single step either way.
    EXPECT_NEAR(reached, 500, 20);
    BankManager::SetBank(777);
    EXPECT_EQ(text->GetText(), Engine::Culture::Format("{0:C0}", reached));
    int steps = 0;
    int last = reached;
    // The cap of 100 steps, two seconds, ends the loop even if the count never finishes.
    while (label->Counting() && steps < 100) {
        Steps(1);
        ++steps;
        EXPECT_GE(label->Value(), last); // on its way up from where it was, never past the end
        EXPECT_LE(label->Value(), 777);
        last = label->Value();
    }
    EXPECT_NEAR(steps, 50, 1); // one more second from the restart
    EXPECT_EQ(text->GetText(), "$777");
    EXPECT_EQ(label->Value(), 777);
}

TEST_F(Labels, IgnoresOtherAccountsAndUnchangedValues) {
    BankLabel* label = MakeLabel<BankLabel>("savings");
    // This changes the default account, so a label bound to "savings" must not start counting.
    BankManager::SetBank(500);
    EXPECT_FALSE(label->Counting());
    BankManager::SetAccountBalance(0, "savings"); // equals the label's value
    EXPECT_FALSE(label->Counting());
    BankManager::SetAccountBalance(40, "savings");
    EXPECT_TRUE(label->Counting());
    Steps(51);
    EXPECT_EQ(text->GetText(), "$40");
}

TEST_F(Labels, StopsListeningWhenDisabled) {
    BankLabel* label = MakeLabel<BankLabel>();
    label->GetSceneObject()->SetActive(false);
    // The label misses this change while inactive; on waking it reads the balance afresh and shows
    // it without a count.
    BankManager::SetBank(90);
    label->GetSceneObject()->SetActive(true);
    EXPECT_EQ(text->GetText(), "$90");
    EXPECT_FALSE(label->Counting());
}

TEST_F(Labels, DebtLabelShowsTheSumOfTheLoansWhenEnabled) {
    Tolvane::Lender a, b;
    a.displayName = "A";
    b.displayName = "B";
    a.SetLoan(1200);
    b.SetLoan(34);
    bank->lenders = {&a, &b};
    Tolvane::DebtLabel* label = MakeLabel<Tolvane::DebtLabel>();
    EXPECT_EQ(text->GetText(), "Debt $1,234");
    // Called directly with a value that no loan backs: the text follows the argument, not the
    // lenders' sum, and the minus goes before the dollar sign.
    label->OnDebtUpdate(-5);
    EXPECT_EQ(text->GetText(), "Debt -$5");
}

TEST_F(Labels, BarGraphScrollsLeftFourTimesASecond) {
    Engine::Random::InitState(7);
    const auto barTemplate = Engine::MakeTemplate("Bar", [](Engine::SceneObject& o) {
        o.AddComponent<Engine::UI::Image>();
        Engine::UI::RectTransform::Of(o).SetSizeDelta({10.0f, 40.0f});
    });
    Tolvane::BarGraph* graph = nullptr;
    Engine::UI::Text* value = nullptr;
    Engine::UI::Image* line = nullptr;
    {
        Engine::Runtime::BuildScope scope(rt);
        Engine::SceneObject* root = rt.CreateObject("Graph");
        Engine::UI::RectTransform::Of(*root);
        graph = root->AddComponent<Tolvane::BarGraph>();
        graph->barTemplate = rt.Instantiate(*barTemplate, root)->GetComponent<Engine::UI::Image>();
        line = rt.CreateObject("Line", root)->AddComponent<Engine::UI::Image>();
        value = rt.CreateObject("Value", root)->AddComponent<Engine::UI::Text>();
        graph->line = line;
        graph->lineValue = value;
        graph->count = 4;
    }
    rt.Step(0.1f);
    ASSERT_EQ(graph->BarCount(), 4);
    EXPECT_FALSE(graph->barTemplate->GetSceneObject()->ActiveSelf());
    // Bars start at height zero, not at the 40 units of their template.
    EXPECT_EQ(Engine::UI::RectTransform::Of(*graph->Bar(0)->GetSceneObject()).SizeDelta().y, 0.0f);
    rt.Step(0.1f);
    rt.Step(0.05f);
    EXPECT_EQ(graph->Value(3), 0.0f); // 0.25 s is not yet more than 0.25 s
    float previous = 0.0f;
    for (int shift = 0; shift < 3; ++shift) {
        // Each step alone exceeds 0.25 s, so it causes one shift: the value at index 3 moves to
        // index 2 and a new one enters at 3. The first round therefore finds the initial 0 at
        // index 2.
        rt.Step(0.26f);
        EXPECT_EQ(graph->Value(2), previous);
        previous = graph->Value(3);
        EXPECT_GE(previous, 25.0f);
        EXPECT_LE(previous, 125.0f);
    }
    float tallest = 0.0f;
    for (int i = 0; i < 4; ++i)
        tallest = std::max(tallest, graph->Value(i));
    EXPECT_EQ(Engine::UI::RectTransform::Of(*line->GetSceneObject()).AnchoredPosition().y, tallest);
    // The cast drops the fraction, so a tallest bar of 87.6 would read $87.
    EXPECT_EQ(value->GetText(), Engine::Culture::Format("{0:C0}", static_cast<int>(tallest)));
}

// The bank screen's graph is an ornament: it scrolls only on the decoration beat and stands while
// the player is away; settled, every bar has a height at once.
TEST_F(Labels, ADecorativeBarGraphScrollsOnBeatsStandsAtRestAndSettlesWhole) {
    Engine::Random::InitState(7);
    const auto barTemplate =
        Engine::MakeTemplate("Bar", [](Engine::SceneObject& o) { o.AddComponent<Engine::UI::Image>(); });
    Tolvane::BarGraph* graph = nullptr;
    {
        Engine::Runtime::BuildScope scope(rt);
        Engine::SceneObject* root = rt.CreateObject("Graph");
        Engine::UI::RectTransform::Of(*root);
        graph = root->AddComponent<Tolvane::BarGraph>();
        graph->barTemplate = rt.Instantiate(*barTemplate, root)->GetComponent<Engine::UI::Image>();
        graph->count = 5;
        // This graph gets no line or value text, so it must also scroll and settle without them.
        graph->decorative = true;
    }
    constexpr float kDt = 1.0f / 60.0f;
    rt.SetDecorationRestAfter(3.0);
    rt.NoteInput();
    int shifts = 0;
    // 120 frames last two seconds, inside the three-second limit counted from NoteInput, so the
    // graph is not yet at rest.
    for (int frame = 0; frame < 120; ++frame) {
        const float last = graph->Value(4);
        rt.Step(kDt);
        // A shift is recognised by a new value in the last bar, index 4 of five.
        if (graph->Value(4) != last) {
            ++shifts;
            EXPECT_TRUE(rt.DecorationBeat()) << "scrolled between beats, frame " << frame;
        }
    }
    EXPECT_GE(shifts, 5); // about three a second on a beat of twelve
    while (!rt.DecorationResting())
        rt.Step(kDt);
    const float held = graph->Value(4);
    // Another two seconds, long enough for about six shifts if the graph were still scrolling.
    rt.Run(120, kDt);
    EXPECT_EQ(graph->Value(4), held) << "scrolled while the player was away";

    graph->Settle();
    // 25 is the lowest height a scrolled-in bar may have, so a bar still at its initial 0 would
    // fail here.
    for (int i = 0; i < graph->BarCount(); ++i)
        EXPECT_GE(graph->Value(i), 25.0f) << "bar " << i;
}

} // namespace
