#pragma once
// A scene for the statistic labels: an in-memory Prefs store, PlayerStats with its change signal,
// en-US number formatting, and labels built on objects that carry a UI text.

#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "scores/PlayerStats.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

class LabelScene : public ::testing::Test {
protected:
    LabelScene() {
        Engine::Culture::SetCurrent("en-US");
        stats = rt.CreateObject("Stats")->AddComponent<Tolvane::PlayerStats>();
    }
    ~LabelScene() override { Engine::Culture::UseEnvironment(); }

    // A text object with the component T, configured by `setup` before it is created and enabled.
    template <typename T, typename Setup> T* Make(Setup setup, const char* name = "Label") {
        Engine::Runtime::BuildScope scope(rt);
        Engine::SceneObject* obj = rt.CreateObject(name);
        text = obj->AddComponent<Engine::UI::Text>();
        T* label = obj->AddComponent<T>();
        setup(*label);
        return label;
    }
    std::string Shown() const { return text->GetText(); }

    Engine::PrefsStore store;
    Engine::Prefs::Scope prefs{store};
    Engine::Runtime rt;
    Tolvane::PlayerStats* stats = nullptr;
    Engine::UI::Text* text = nullptr;
};

} // namespace TestSupport
