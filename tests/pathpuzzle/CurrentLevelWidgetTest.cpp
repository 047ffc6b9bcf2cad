// The level widget catching up with experience gained while it was hidden: one fill per level gained,
// the number counting up, the clip at every fill, and the "unlocked" panel after a gain.

#include "pathpuzzle/CurrentLevelWidget.h"
#include "audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/PanelManager.h"
#include "scores/NotificationManager.h"
#include "scores/PlayerStats.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

namespace {

constexpr float kDt = 0.25f; // four frames per fill

// A headless scene with the services the widget talks to and an "unlocked" panel. A test builds
// the widget at an old standing with MakeWidget, writes a new one with Stats, then shows the
// widget and steps through its fills.
struct LevelWidgetTest : ::testing::Test {
    Runtime rt;
    LogCapture log;
    NotificationManager* notices = nullptr;
    SceneObject* unlocked = nullptr;
    SceneObject* widgetObj = nullptr;
    CurrentLevelWidget* widget = nullptr;
    UI::Image* bar = nullptr;
    UI::Text* number = nullptr;
    SimpleTween::TweenAnimation* pulse = nullptr;

    LevelWidgetTest() {
        Prefs::DeleteAll();
        Prefs::SetInt(AudioManager::SFX_KEY, 0); // every clip played then leaves a line in the log
        Runtime::BuildScope scope(rt);
        SceneObject* services = rt.CreateObject("Services");
        services->AddComponent<PlayerStats>();
        notices = services->AddComponent<NotificationManager>();
        services->AddComponent<AudioManager>();
        auto* panels = services->AddComponent<PanelManager>();
        unlocked = rt.CreateObject("unlocked");
        // Starts closed, so finding it active later proves that the gain opened it.
        unlocked->SetActive(false);
        panels->panels.push_back(unlocked);
    }
    // Writes the preferences only. The widget picks up the change when it is next shown, which is
    // how experience gained while it was hidden is imitated.
    void Stats(int level, int exp) {
        Prefs::SetInt(PlayerStats::USER_LEVEL_KEY, level);
        Prefs::SetInt(PlayerStats::USER_EXP_KEY, exp); // 2000 a level
    }
    // Created at `level`/`exp`, its first showing played out, then hidden.
    void MakeWidget(int level, int exp) {
        Stats(level, exp);
        {
            Runtime::BuildScope scope(rt);
            widgetObj = UI::CreateUIObject(rt, "Level", nullptr);
            bar = widgetObj->AddComponent<UI::Image>();
            number = UI::CreateUIObject(rt, "Number", widgetObj)->AddComponent<UI::Text>();
            pulse = widgetObj->AddComponent<SimpleTween::TweenAnimation>();
            auto* controller = widgetObj->AddComponent<SimpleTween::AnimationController>();
            widget = widgetObj->AddComponent<CurrentLevelWidget>();
            widget->tweenAnimation = pulse;
            widget->animationController = controller;
            widget->levelNumber = number;
            widget->progressImage = bar;
            widget->audioClip = AudioClip::Create("fill", std::vector<float>(10, 0.0f));
        }
        // Five frames are 1.25 s, longer than one fill, so nothing is left running when the widget
        // is hidden.
        Frames(5);
        widgetObj->SetActive(false);
        // Drops the lines of the first showing, so ClipsPlayed counts only what the test itself
        // sets off.
        log.Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(kDt);
    }
    // Counts the line that each clip leaves in the log because effects are switched off in the
    // constructor. With effects on, this would find nothing.
    int ClipsPlayed() const {
        int n = 0;
        for (const std::string& t : log.Texts())
            n += t == "#### SFX DISABLED ####";
        return n;
    }
};

} // namespace

// From level 3 at 1000 of 2000 to level 5 at 500, the bar runs 0.5 to 1, 0 to 1 and 0 to 0.25. At
// four frames a fill that makes twelve frames, and the checks fall halfway through and at the end
// of each fill.
TEST_F(LevelWidgetTest, TwoLevelsGainedFillThreeTimesCountUpAndOpenTheUnlockedPanel) {
    MakeWidget(3, 1000);
    EXPECT_EQ(number->GetText(), "3");
    Stats(5, 500);
    widgetObj->SetActive(true);
    // Showing the widget puts the bar at the old standing before any frame has run.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);
    EXPECT_TRUE(pulse->Enabled());
    Frames(2);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.75f) << "0.5 to 1 over a second";
    Frames(2);
    // The number changes when a fill completes, not when it starts.
    EXPECT_EQ(number->GetText(), "4");
    Frames(2);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f) << "0 to 1";
    Frames(2);
    EXPECT_EQ(number->GetText(), "5");
    // The last level is already on display, but the panel waits for the remaining partial fill.
    EXPECT_FALSE(unlocked->ActiveSelf());
    Frames(2);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.125f) << "0 to 0.25";
    Frames(2);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    EXPECT_EQ(ClipsPlayed(), 3);
    EXPECT_FALSE(pulse->Enabled());
    EXPECT_TRUE(notices->IsSet("new map"));
    EXPECT_TRUE(unlocked->ActiveSelf());
}

TEST_F(LevelWidgetTest, WithoutALevelGainedOneFillPlaysAndNothingOpens) {
    MakeWidget(2, 400);
    // The bar goes from 400/2000 = 0.2 to 1200/2000 = 0.6, passing 0.4 after two of the four
    // frames.
    Stats(2, 1200);
    widgetObj->SetActive(true);
    Frames(2);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.4f);
    Frames(2);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.6f);
    // A further second of frames shows that no second fill follows.
    Frames(4);
    EXPECT_EQ(ClipsPlayed(), 1);
    EXPECT_FALSE(unlocked->ActiveSelf());
    EXPECT_FALSE(notices->IsSet("new map"));
}

TEST_F(LevelWidgetTest, AGainBeyondTheMaximumLevelPlaysButOpensNothing) {
    // The gain from 3 to 5 ends above this maximum. The animation still plays all its fills, the
    // last one from 0 to 0, but neither the panel nor the notice follows.
    Prefs::SetInt(PlayerStats::MAX_USER_LEVEL_KEY, 4);
    MakeWidget(3, 0);
    Stats(5, 0);
    widgetObj->SetActive(true);
    // Three fills need twelve frames; two more leave room for anything that would come after them.
    Frames(14);
    EXPECT_EQ(number->GetText(), "5");
    EXPECT_EQ(ClipsPlayed(), 3);
    EXPECT_FALSE(unlocked->ActiveSelf());
    // Stricter than being unset: the notice must not have been recorded at all.
    EXPECT_FALSE(notices->IsRecorded("new map"));
}

TEST_F(LevelWidgetTest, HiddenMidwayItLandsOnTheEndAndStillAnnouncesTheGain) {
    MakeWidget(1, 0);
    Stats(2, 1000);
    widgetObj->SetActive(true);
    Frames(1);
    // Hidden a quarter of the way into the first fill. No more frames are run, so hiding itself
    // must finish the work: level 2, the bar at 1000/2000, and the panel opened.
    widgetObj->SetActive(false);
    EXPECT_EQ(widget->ShownLevel(), 2);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);
    EXPECT_TRUE(unlocked->ActiveSelf());
}
