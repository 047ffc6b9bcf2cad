#pragma once
// A headless UI scene for the panels and dialogs: an in-memory preference store, PlayerStats, a
// PanelManager, and builders for the screens the game's scenes make (panels, the message box, the
// option box) with their buttons wired the way scene data wires them.

#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"
#include "framework/GameState.h"
#include "framework/MessageBox.h"
#include "framework/OptionBox.h"
#include "framework/Panel.h"
#include "framework/PanelManager.h"
#include "scores/PlayerStats.h"
#include "tests/engine/ui/UIScene.h"

#include <any>
#include <string>
#include <vector>

namespace TestSupport {

// Records the notifications its object receives, as "object:name".
struct NotificationLog : Engine::Component {
    std::vector<std::string>* log = nullptr;
    void OnNotification(std::string_view name, const std::any& /*value*/) override {
        if (log)
            log->push_back(GetSceneObject()->Name() + ":" + std::string(name));
    }
};

class PanelScene : public UIScene {
protected:
    PanelScene() {
        Engine::Runtime::BuildScope scope(rt);
        stats = rt.CreateObject("Stats")->AddComponent<Tolvane::PlayerStats>();
        panels = rt.CreateObject("Panels")->AddComponent<Tolvane::PanelManager>();
    }

    // A full-screen panel listed in the PanelManager; open (active) as made.
    Engine::SceneObject* AddPanel(const char* name) {
        Engine::SceneObject* panel = Element(name, {0, 0}, {1080, 1920});
        panels->panels.emplace_back(panel);
        return panel;
    }
    std::vector<std::string> OpenPanels() const {
        std::vector<std::string> names;
        for (const auto& p : panels->panels)
            if (p && p->ActiveSelf())
                names.push_back(p->Name());
        return names;
    }
    std::string Selected() const {
        const Engine::SceneObject* o = events.CurrentSelectedGameObject();
        return o ? o->Name() : "(none)";
    }
    // A label among `parent`'s children.
    Engine::UI::Text* AddText(const char* name, Engine::Vec2 position, Engine::SceneObject* parent,
                              Engine::Vec2 size = {800, 100}) {
        return Element(name, position, size, parent)->AddComponent<Engine::UI::Text>();
    }

    // The message box as the game's scene builds it: the service on its own object, its panel with a
    // text, OK and Cancel (OK selected by default), hidden until shown.
    struct MessageBoxParts {
        Tolvane::MessageBox* box = nullptr;
        Engine::SceneObject* panel = nullptr;
        Engine::UI::Text* text = nullptr;
        Engine::UI::Button* ok = nullptr;
        Engine::UI::Button* cancel = nullptr;
    };
    MessageBoxParts AddMessageBox() {
        Engine::Runtime::BuildScope scope(rt);
        MessageBoxParts m;
        m.box = rt.CreateObject("Dialogs")->AddComponent<Tolvane::MessageBox>();
        m.panel = Element("MessageBox", {0, 0}, {900, 700});
        m.panel->AddComponent<Engine::UI::Image>();
        m.text = AddText("Message", {0, 150}, m.panel);
        m.ok = AddButton("OK", {-220, -200}, {300, 120}, m.panel);
        m.cancel = AddButton("Cancel", {220, -200}, {300, 120}, m.panel);
        m.ok->onClick.AddPersistentListener(m.box, &Tolvane::MessageBox::OnOk);
        m.cancel->onClick.AddPersistentListener(m.box, &Tolvane::MessageBox::OnCancel);
        m.panel->AddComponent<Tolvane::Panel>()->defaultSelection = m.ok->GetSceneObject();
        m.box->panel = m.panel;
        m.box->textbox = m.text;
        m.box->CancelButton = m.cancel;
        m.panel->SetActive(false);
        return m;
    }

    // A game manager whose states "MainMenu" and "StartGame" sit on objects of those names; it
    // enters `initial` when created.
    Tolvane::GameManager* AddGameManager(const char* initial) {
        Engine::Runtime::BuildScope scope(rt);
        Engine::SceneObject* game = rt.CreateObject("Game");
        game->AddComponent<Tolvane::GameManager>()->initialState = initial;
        for (const char* name : {"MainMenu", "StartGame"}) {
            Engine::SceneObject* obj = rt.CreateObject(name, game);
            obj->AddComponent<Tolvane::GameState>()->stateName = name;
            obj->SetActive(false);
        }
        return game->GetComponent<Tolvane::GameManager>();
    }
    // The object of one of those states, shown or not.
    static Engine::SceneObject* StateObject(const Tolvane::GameManager* game, std::string_view name) {
        for (Engine::Transform* child : game->GetSceneObject()->GetTransform().Children())
            if (child->GetSceneObject().Name() == name)
                return &child->GetSceneObject();
        return nullptr;
    }
    static std::string StateName(const Tolvane::GameManager* game) {
        return game->Current() ? game->Current()->stateName : "(none)";
    }

    Engine::PrefsStore store;
    Engine::Prefs::Scope prefs{store};
    Tolvane::PlayerStats* stats = nullptr;
    Tolvane::PanelManager* panels = nullptr;
};

} // namespace TestSupport
