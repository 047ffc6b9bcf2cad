/*
 * Turns the game manager's modes into clickable list items. Each rebuild drops the old items,
 * copies the template once per mode and gives the copy's button a listener that picks that mode
 * and enters "StartGame". If the manager, the content or the template is missing, the existing
 * list is left untouched.
 */
#include "framework/GameModePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"

#include <vector>

namespace Tolvane {

void GameModePanel::Refresh() {
    GameManager* manager = GameManager::Instance();
    Engine::SceneObject* content = scrollViewContent.Get();
    Engine::SceneObject* tmpl = itemTemplate.Get();
    if (!manager || !content || !tmpl) {
        Engine::Log::Error(std::string("GameModePanel cannot build its list: no ") +
                               (!manager   ? "GameManager in the scene"
                                : !content ? "scrollViewContent"
                                           : "itemTemplate"),
                           this);
        return;
    }
    Engine::Runtime& rt = GetRuntime();

    // Collected first: destroying an object takes it out of its parent's children at once.
    std::vector<Engine::SceneObject*> old;
    // The template may sit among the items, so it is skipped: the copies below are made from it.
    for (Engine::Transform* child : content->GetTransform().Children())
        if (&child->GetSceneObject() != tmpl)
            old.push_back(&child->GetSceneObject());
    for (Engine::SceneObject* obj : old)
        rt.Destroy(obj);

    for (const GameMode* mode : manager->gameModes) {
        if (!mode)
            continue;
        Engine::SceneObject* item = rt.Instantiate(*tmpl);
        if (!item)
            break; // the template was not made from an object template; the runtime said so
        item->SetName(mode->name);
        // Must come before the text search, which is not asked to include inactive objects; an
        // inactive item would keep the template's label.
        item->SetActive(true);
        for (Engine::UI::Text* text : item->GetComponentsInChildren<Engine::UI::Text>())
            if (text->GetSceneObject()->Name() == "name")
                text->SetText(mode->displayName);
        if (auto* button = item->GetComponent<Engine::UI::Button>())
            button->onClick.AddListener([mode] {
                // Looked up at the click, so the listener holds no pointer to a manager that may
                // be gone by then.
                GameManager* gm = GameManager::Instance();
                if (!gm)
                    return;
                // The mode is set first, so whatever the start of "StartGame" triggers already
                // reads the new one.
                gm->SetMode(mode);
                gm->SetState("StartGame");
            });
        Engine::Transform& t = item->GetTransform();
        t.SetParent(&content->GetTransform(), false);
        // These values are relative to the parent, so they are set once the item is under the
        // content.
        t.SetLocalPosition(Engine::Vec3(0.0f));
        t.SetLocalRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(Engine::Vec3(1.0f));
    }

    tmpl->SetActive(false);
}

} // namespace Tolvane
