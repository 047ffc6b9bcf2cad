/*
 * Shows a message dialog on its own object and runs the stored callback on closing; a later Show
 * replaces that callback.
 */
#include "framework/DialogManager.h"

#include "animation/FadeInCanvas.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Tolvane {

void DialogManager::Show(const std::string& text, std::function<void()> callback_) {
    callback = std::move(callback_);
    Engine::SceneObject* dialog = GetSceneObject();
    dialog->SetActive(true);
    if (auto* group = GetComponent<Engine::UI::CanvasGroup>())
        group->SetAlpha(0.0f);
    dialog->AddComponent<UI::FadeInCanvas>();
    if (Engine::UI::Text* label = message.Get())
        label->SetText(text);
}

void DialogManager::Close() {
    // Hidden before the callback runs, so a callback that calls Show leaves the dialog open.
    GetSceneObject()->SetActive(false);
    // Called through a copy: the callback may show the dialog again.
    if (std::function<void()> done = callback)
        done();
}

} // namespace Tolvane
