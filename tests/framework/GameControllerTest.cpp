/*
 * Tests how the game controller ties the leaderboard button to sign-in: its first frame hides the
 * button, and the answer to the sign-in then shows it or keeps it hidden. Some tests pass the
 * answer in directly through AuthenticateCallback, while others let sign-in run with or without a
 * service behind it. The controller acts only once a frame is stepped, so the scene can still be
 * arranged after Make.
 */
#include "framework/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "platform/SandboxLeaderboardService.h"
#include "scores/LocalSocialPlatform.h"
#include "scores/SocialManager.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

namespace {
struct ControllerFixture : ::testing::Test {
    Runtime rt;
    // Members are initialised in order of declaration, so the runtime above exists before objects
    // are created in it.
    SocialManager* social = rt.CreateObject("Social")->AddComponent<SocialManager>();
    SceneObject* buttonObj = rt.CreateObject("LeaderboardButton");
    UI::Button* button = buttonObj->AddComponent<UI::Button>();
    GameController* controller = nullptr;

    void Make(bool withButton) {
        // The button is assigned while the scope is open, before the controller starts up.
        Runtime::BuildScope scope(rt);
        controller = rt.CreateObject("Main")->AddComponent<GameController>();
        if (withButton)
            controller->leaderboardButton = button;
    }
};
} // namespace

TEST_F(ControllerFixture, TheFirstFrameHidesTheButtonAndAFailedSignInKeepsItHidden) {
    Make(true);
    EXPECT_TRUE(buttonObj->ActiveSelf()) << "nothing happens before the first frame";
    rt.Step(1.0f / 60.0f);
    EXPECT_FALSE(buttonObj->ActiveSelf());
    // No service is connected here, so sign-in cannot succeed; the second frame leaves time for a
    // late answer.
    rt.Step(1.0f / 60.0f);
    EXPECT_FALSE(buttonObj->ActiveSelf());
    EXPECT_EQ(GameController::Instance(), controller);
}

TEST_F(ControllerFixture, TheSignInAnswerShowsTheButtonExactlyOnSuccess) {
    Make(true);
    rt.Step(1.0f / 60.0f);
    controller->AuthenticateCallback(true);
    EXPECT_TRUE(buttonObj->ActiveSelf());
    // A later answer overrides an earlier one, so the button can be hidden again.
    controller->AuthenticateCallback(false);
    EXPECT_FALSE(buttonObj->ActiveSelf());
}

TEST_F(ControllerFixture, WithoutAButtonSignInStillRunsAndItsAnswerIsIgnored) {
    Make(false);
    LogCapture log;
    rt.Step(1.0f / 60.0f);
    controller->AuthenticateCallback(true);
    EXPECT_TRUE(buttonObj->ActiveSelf()) << "a button the controller does not know is left alone";
    // A missing button counts as a valid set-up and is not logged.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ControllerFixture, WithoutALeaderboardServiceTheButtonStaysHiddenAndTheFaultIsNamed) {
    // Removed before the controller's first frame, which is when it looks for the manager.
    rt.Destroy(social->GetSceneObject());
    Make(true);
    LogCapture log;
    rt.Step(1.0f / 60.0f);
    EXPECT_FALSE(buttonObj->ActiveSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "GameController: no SocialManager in the scene; the leaderboard stays hidden"));
}

// With the local leaderboard connected, sign-in succeeds in a later frame and the button shows.
TEST_F(ControllerFixture, ASignedInLocalLeaderboardShowsTheButton) {
    // This fixture opens no store of its own, so entries left by other tests are cleared first.
    Prefs::DeleteAll();
    Platform::SandboxLeaderboardService service{rt};
    SocialPlatforms::LocalSocialPlatform store;
    service.ConnectStore(&store, "anna");
    Make(true);
    rt.Step(1.0f / 60.0f);
    EXPECT_FALSE(buttonObj->ActiveSelf()) << "hidden until the service answers";
    rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(buttonObj->ActiveSelf());
}
