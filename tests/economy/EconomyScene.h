/*
 * Builds a fresh set of economy objects for each test and records what they announce. The
 * constructor sets culture and clock, creates the components inside one build scope and subscribes
 * to two events, so that later changes land in two string lists. Derived fixtures add their own
 * objects to the same runtime. The clock and culture settings reach beyond the fixture, so the
 * destructor undoes both.
 */
#pragma once
// A headless scene for the economy: an in-memory Prefs store, PlayerStats, BankManager and a
// MessageBox with a text, en-US culture, UTC and a clock the test moves by exact seconds.

#include "economy/BankManager.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "framework/MessageBox.h"
#include "scores/PlayerStats.h"
#include "tests/support/EnvScope.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace EconomyTest {

class EconomyScene : public ::testing::Test {
protected:
    EconomyScene() {
        Engine::Culture::SetCurrent("en-US");
        // The callback reads the member at each call, so Advance takes effect without installing a
        // new clock. It captures this, so the destructor has to remove it.
        Engine::Application::SetClock([this] { return now; });
        Engine::Runtime::BuildScope scope(rt);
        stats = rt.CreateObject("Stats")->AddComponent<Tolvane::PlayerStats>();
        bank = rt.CreateObject("Bank")->AddComponent<Tolvane::BankManager>();
        Engine::SceneObject* boxObject = rt.CreateObject("MessageBox");
        box = boxObject->AddComponent<Tolvane::MessageBox>();
        Engine::SceneObject* panel = rt.CreateObject("Panel", boxObject);
        box->panel = panel;
        box->textbox = panel->AddComponent<Engine::UI::Text>();
        panel->SetActive(false);
        bank->OnBankUpdate.AddListener([this](const std::string& account, int value) {
            updates.push_back(account + "=" + std::to_string(value));
        });
        stats->playerStatsUpdateEvent.AddListener(
            [this](const std::string& key) { announced.push_back(key); });
    }
    ~EconomyScene() override {
        Engine::Application::SetClock({});
        Engine::Culture::UseEnvironment();
    }

    void Advance(double seconds) {
        // The cast drops any fraction smaller than one tick of the system clock.
        now += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
    bool BoxOpen() const { return box->panel->ActiveSelf(); }
    std::string BoxText() const { return box->textbox->GetText(); }

    TestSupport::TimeZoneScope zone{"UTC0"};
    // 22 December 2026, 12:00:00 local time.
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days{std::chrono::December / 22 / 2026} + std::chrono::hours{12};
    // Declaration order matters: prefs refers to store, and both outlive rt because members are
    // destroyed in reverse order.
    Engine::PrefsStore store;
    Engine::Prefs::Scope prefs{store};
    Engine::Runtime rt;
    Tolvane::PlayerStats* stats = nullptr;
    Tolvane::BankManager* bank = nullptr;
    Tolvane::MessageBox* box = nullptr;
    std::vector<std::string> updates;   // "account=value" per OnBankUpdate
    std::vector<std::string> announced; // PlayerStats keys
};

} // namespace EconomyTest
