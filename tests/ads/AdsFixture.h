#pragma once
// A headless scene for the ad service: an in-memory Prefs store, the task queue, PlayerStats and the
// bank, a main camera, and the sandbox SDK installed with loads that take no time. Settle() lets
// the SDK's worker deliver everything and steps frames until the task queue has run it all.

#include "ads/AdMobManager.h"
#include "economy/BankManager.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "framework/TaskManager.h"
#include "platform/SandboxAdSdk.h"
#include "scores/PlayerStats.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace AdsTest {

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() : m_wasDevelopment(Engine::Application::IsDevelopmentBuild()) {
        Engine::Application::SetDevelopmentBuild(false);
        Engine::Screen::SetSize(1080, 1920);
    }
    ~AdsFixture() override {
        Engine::Application::SetDevelopmentBuild(m_wasDevelopment);
        Tolvane::Platform::AdSdk::Install(nullptr);
    }

    // Builds the scene; the service wakes (and starts on the next frame).
    void Build(Tolvane::Platform::SandboxAdSettings settings = NoDelay()) {
        sdk = std::make_unique<Tolvane::Platform::SandboxAdSdk>(settings);
        Tolvane::Platform::AdSdk::Install(sdk.get());
        Engine::Runtime::BuildScope scope(rt);
        Engine::SceneObject* services = rt.CreateObject("Services");
        tasks = services->AddComponent<Tolvane::TaskManager>();
        services->AddComponent<Tolvane::PlayerStats>();
        bank = services->AddComponent<Tolvane::BankManager>();
        Engine::SceneObject* cam = rt.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Engine::Camera>();
        ads = rt.CreateObject("Ads")->AddComponent<Tolvane::AdMobManager>();
        ads->androidAppId = "app-id";
        ads->androidAdunitId = "banner-id";
        ads->androidInterstitialAdunitId = "interstitial-id";
        ads->androidRewardAdunitId = "reward-id";
        ads->mainCamera = camera;
        ads->cameraUpdatedEvent.AddListener([this] { ++cameraUpdates; });
    }

    static Tolvane::Platform::SandboxAdSettings NoDelay() {
        Tolvane::Platform::SandboxAdSettings s;
        s.loadDelaySeconds = 0.0;
        return s;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            rt.Step(0.02f);
    }

    // Everything the SDK has to say has reached the main thread and run there.
    void Settle() {
        for (int i = 0; i < 100; ++i) {
            sdk->WaitUntilIdle();
            if (!tasks->taskWaiting.load())
                return;
            Step();
        }
        FAIL() << "the ad service never settled";
    }

    int CountRequests(Tolvane::Platform::SandboxAdKind kind) const {
        int n = 0;
        for (const auto& r : sdk->Requests())
            n += r.kind == kind;
        return n;
    }

    Engine::PrefsStore store;
    Engine::Prefs::Scope prefs{store};
    std::unique_ptr<Tolvane::Platform::SandboxAdSdk> sdk; // outlives the scene's use of it
    Engine::Runtime rt;
    Tolvane::TaskManager* tasks = nullptr;
    Tolvane::BankManager* bank = nullptr;
    Engine::Camera* camera = nullptr;
    Tolvane::AdMobManager* ads = nullptr;
    int cameraUpdates = 0;

private:
    bool m_wasDevelopment;
};

} // namespace AdsTest
