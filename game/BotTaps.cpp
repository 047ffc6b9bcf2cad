#include "game/BotTaps.h"

#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"

namespace Tolvane::BotTaps {

Engine::UI::Button* FindButton(Engine::Runtime& rt, const std::string& name) {
    for (Engine::UI::Button* b : rt.FindObjectsOfType<Engine::UI::Button>())
        if (b->Name() == name && b->IsActiveAndEnabled())
            return b;
    return nullptr;
}

bool TapButton(Engine::Runtime& rt, const std::string& name) {
    Engine::UI::Button* button = FindButton(rt, name);
    if (!button)
        return false;
    const Engine::UI::Rect r = Engine::UI::RectTransform::Of(*button->GetSceneObject()).ScreenRect();
    const Engine::Vec2 centre = r.Center();
    // Screen rectangles count y down from the top; the pointer counts it up from the bottom.
    Engine::ScriptedInput::Tap({centre.x, static_cast<float>(Engine::Screen::Height()) - centre.y});
    return true;
}

} // namespace Tolvane::BotTaps
