// The timed bonus and the persistent timers, on a clock the test moves.

#include "EconomyScene.h"

#include "economy/BonusButton.h"
#include "economy/PersistentTimer.h"
#include "engine/core/Log.h"
#include "tests/engine/culture/CultureScope.h"

using EconomyTest::EconomyScene;
using Tolvane::BankManager;
using Tolvane::BonusSystem::BonusButton;
namespace Timers = Tolvane::PersistentTimers;

namespace {

class Bonus : public EconomyScene {
protected:
    // Creates a button with its own label and points `label` at it. The due time lives in the
    // prefs under one shared key, so a button created later in the same test carries on the
    // countdown of an earlier one.
    BonusButton* MakeButton(float period, int amount = 1000) {
        Engine::Runtime::BuildScope scope(rt);
        Engine::SceneObject* obj = rt.CreateObject("Bonus");
        label = obj->AddComponent<Engine::UI::Text>();
        BonusButton* button = obj->AddComponent<BonusButton>();
        button->bonusAmount = amount;
        button->bonusTime = period;
        button->label = label;
        return button;
    }
    // Moves the clock before running the frame, so that the label drawn in this frame already
    // reflects the new time.
    void Frame(double clockSeconds = 0.0) {
        Advance(clockSeconds);
        rt.Step(1.0f / 60.0f);
    }

    Engine::UI::Text* label = nullptr;
};

TEST_F(Bonus, IsReadyOnAFreshInstallAndCollectsOnce) {
    BonusButton* button = MakeButton(3600.0f);
    EXPECT_TRUE(button->BonusReady());
    Frame();
    EXPECT_EQ(label->GetText(), "1,000 Bonus");
    EXPECT_EQ(button->CurrentState(), BonusButton::State::BONUS_READY);
    button->CollectCoins();
    button->CollectCoins(); // no longer ready
    EXPECT_EQ(BankManager::Bank(), 1000);
    EXPECT_EQ(updates, std::vector<std::string>{"bank=1000"});
    // What is stored is the moment the next bonus falls due, not the moment of collection: noon
    // plus 3600 s. The text is in the en-US format, with a narrow no-break space before PM.
    EXPECT_EQ(Engine::Prefs::GetString(BonusButton::COLLECT_COINS_KEY), "12/22/2026 1:00:00\u202FPM");
}

TEST_F(Bonus, CountdownLabels) {
    struct Case {
        float period;
        double after;
        const char* shown;
    };
    // The remaining time is the period minus the seconds passed. 3599 s show as 59:59 without
    // hours, and 7199 s as 01:59:59. Hours wrap at a full day, so 25 hours show as 01:00:00. When
    // nothing remains the bonus text appears.
    for (const Case& c : {Case{3600.0f, 1.0, "Bonus 59:59"}, Case{7200.0f, 1.0, "Bonus 01:59:59"},
                          Case{25 * 3600.0f, 0.0, "Bonus 01:00:00"}, Case{3600.0f, 3599.0, "Bonus 00:01"},
                          Case{3600.0f, 3600.0, "1,000 Bonus"}}) {
        BonusButton* button = MakeButton(c.period);
        // Starts a full period from now. Without it, a button would go by the time stored in the
        // previous case, or be ready at once in the first.
        button->ResetBonusTimer();
        Frame(c.after);
        EXPECT_EQ(label->GetText(), c.shown) << c.period << " after " << c.after;
        rt.Destroy(button->GetSceneObject());
    }
}

TEST_F(Bonus, TheCountdownContinuesAcrossRestartsAndClockJumps) {
    BonusButton* button = MakeButton(3600.0f);
    button->CollectCoins();
    // Destroying the button stands in for closing the game. The due time survives in the prefs, so
    // 600 s later a new button has 3000 s left, shown as 50:00.
    rt.Destroy(button->GetSceneObject());
    Advance(600.0); // closed for ten minutes
    button = MakeButton(3600.0f);
    Frame();
    EXPECT_EQ(label->GetText(), "Bonus 50:00");
    Frame(7200.0); // the device clock moved forward past the moment
    EXPECT_TRUE(button->BonusReady());
    EXPECT_EQ(label->GetText(), "1,000 Bonus");
}

TEST_F(Bonus, AnUnreadableTimeCountsAsReadyAndIsRewrittenOnReset) {
    Engine::Prefs::SetString(BonusButton::COLLECT_COINS_KEY, "22.12.2026 13:00:00"); // written under de-DE
    Engine::LogCapture log;
    BonusButton* button = MakeButton(3600.0f);
    Frame();
    // The second frame is there for the log check: an unreadable time must be reported once, not
    // on every frame.
    Frame();
    EXPECT_TRUE(button->BonusReady());
    EXPECT_EQ(label->GetText(), "1,000 Bonus");
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              std::vector<std::string>{
                  "StoredTime: \"collect_coins\" holds \"22.12.2026 13:00:00\", not a date and "
                  "time of the current culture (en-US); counting it as passed"});
    // Collecting replaces the unreadable text with a proper due time.
    button->CollectCoins();
    EXPECT_EQ(Engine::Prefs::GetString(BonusButton::COLLECT_COINS_KEY), "12/22/2026 1:00:00\u202FPM");
    Engine::Prefs::SetInt(BonusButton::COLLECT_COINS_KEY, 5); // another type reads as absent
    EXPECT_TRUE(button->BonusReady());
}

TEST_F(Bonus, AMomentMoreThanOnePeriodAheadIsBroughtBack) {
    Engine::Prefs::SetString(BonusButton::COLLECT_COINS_KEY, "12/25/2026 12:00:00\u202FPM"); // clock set back
    BonusButton* button = MakeButton(3600.0f);
    Frame();
    // The stored moment is three days away, but a period of one hour can't put it further than an
    // hour ahead. The button brings it back to now plus the period and saves that, so the player
    // waits one hour at most.
    EXPECT_EQ(label->GetText(), "Bonus 01:00:00");
    EXPECT_EQ(Engine::Prefs::GetString(BonusButton::COLLECT_COINS_KEY), "12/22/2026 1:00:00\u202FPM");
    Frame(1.0);
    EXPECT_EQ(label->GetText(), "Bonus 59:59");
    EXPECT_FALSE(button->BonusReady());
}

TEST_F(Bonus, TheAnimatorPulsesWithTheState) {
    Engine::UI::Animator* animator = nullptr;
    BonusButton* button = nullptr;
    {
        Engine::Runtime::BuildScope scope(rt);
        Engine::SceneObject* obj = rt.CreateObject("Bonus");
        label = obj->AddComponent<Engine::UI::Text>();
        animator = obj->AddComponent<Engine::UI::Animator>();
        button = obj->AddComponent<BonusButton>();
        button->bonusAmount = 5;
        button->bonusTime = 60.0f;
        button->label = label;
        button->animator = animator;
    }
    // No frame has run since the button was built, so the trigger must be set at start-up.
    // CollectCoins then has to clear the old trigger as well as set the new one.
    EXPECT_TRUE(animator->GetTrigger("bonus"));
    EXPECT_FALSE(animator->GetTrigger("not_ready"));
    button->CollectCoins();
    EXPECT_FALSE(animator->GetTrigger("bonus"));
    EXPECT_TRUE(animator->GetTrigger("not_ready"));
}

class PersistentTimer : public EconomyScene {
protected:
    // The object's name becomes part of the prefs key, as in "timers.chest.time". Timers with the
    // same name would therefore share one stored moment.
    Timers::Timer* MakeTimer(const char* name, float seconds, bool autoReset) {
        Engine::Runtime::BuildScope scope(rt);
        Timers::Timer* timer = rt.CreateObject(name)->AddComponent<Timers::Timer>();
        timer->timeInSeconds = seconds;
        timer->autoResetOnComplete = autoReset;
        return timer;
    }
};

TEST_F(PersistentTimer, AutoResetCompletesOncePerPeriodAndReadsNotReadyInItsListeners) {
    Timers::Timer* timer = MakeTimer("chest", 10.0f, true);
    std::vector<Timers::State> seen;
    // Records the state as a listener sees it during the callback. NOT_READY shows that an
    // auto-reset timer has started its next period before it calls its listeners.
    timer->OnTimerComplete.AddListener([&] { seen.push_back(timer->GetState()); });
    rt.Step(0.1f); // absent key: expires on the first frame
    EXPECT_EQ(seen, std::vector<Timers::State>{Timers::State::NOT_READY});
    EXPECT_EQ(Engine::Prefs::GetString("timers.chest.time"), "12/22/2026 12:00:10\u202FPM");
    // Runs the clock to 25 s in whole seconds. With a period of 10 s the next completion would
    // come at 30 s, so the count stays at three.
    for (int s = 0; s < 25; ++s) {
        Advance(1.0);
        rt.Step(0.1f);
    }
    EXPECT_EQ(seen.size(), 3u); // at 0, 10 and 20 seconds
}

TEST_F(PersistentTimer, WithoutAutoResetItStaysReady) {
    // Written before the timer exists, so the first wait is the 5 s left in the prefs and not the
    // timer's own 30 s.
    Engine::Prefs::SetString("timers.egg.time", "12/22/2026 12:00:05\u202FPM");
    Timers::Timer* timer = MakeTimer("egg", 30.0f, false);
    int completions = 0;
    timer->OnTimerComplete.AddListener([&] { ++completions; });
    rt.Step(0.1f);
    EXPECT_EQ(timer->GetState(), Timers::State::NOT_READY);
    Advance(5.0);
    rt.Step(0.1f);
    // An extra frame after completion: a timer that stays ready must not call its listeners again.
    rt.Step(0.1f);
    EXPECT_EQ(timer->GetState(), Timers::State::READY);
    EXPECT_EQ(completions, 1);
    // Starts a new wait with a length given here, 2 s instead of the configured 30, and lets the
    // timer complete once more.
    timer->ResetTimer(2.0f);
    EXPECT_EQ(timer->GetState(), Timers::State::NOT_READY);
    Advance(2.0);
    rt.Step(0.1f);
    EXPECT_EQ(completions, 2);
}

} // namespace
