/*
 * Finds its button once in Awake, listens to it only between OnEnable and OnDisable, and turns a
 * click into one opened link.
 */
#include "ads/RateUsButton.h"

#include "ads/ShareLinks.h"
#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"

namespace Tolvane::ShareLibrary {

using Engine::Application;

void RateUsButton::Awake() {
    m_button = GetComponent<Engine::UI::Button>();
}

void RateUsButton::OnEnable() {
    if (Engine::UI::Button* button = m_button.Get())
        button->onClick.AddListener(this, &RateUsButton::onClick);
}

void RateUsButton::OnDisable() {
    if (Engine::UI::Button* button = m_button.Get())
        button->onClick.RemoveListener(this, &RateUsButton::onClick);
}

void RateUsButton::onClick() {
    const std::string& id = Application::Identifier();
    const std::string market = MarketLink(id);
    // The market link is tried first; the web link is built only when nothing can open it.
    Application::OpenURL(Application::CanOpenURL(market) ? market : StoreWebLink(id));
}

} // namespace Tolvane::ShareLibrary
