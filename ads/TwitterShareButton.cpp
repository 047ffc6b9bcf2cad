/*
 * Finds its button once in Awake and listens to it only while enabled; each removal matches one
 * earlier add, so enabling again does not make one click open the composer twice.
 */
#include "ads/TwitterShareButton.h"

#include "ads/ShareLinks.h"
#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"

namespace Tolvane::ShareLibrary {

using Engine::Application;

void TwitterShareButton::Awake() {
    m_button = GetComponent<Engine::UI::Button>();
}

void TwitterShareButton::OnEnable() {
    if (Engine::UI::Button* button = m_button.Get())
        button->onClick.AddListener(this, &TwitterShareButton::onClick);
}

void TwitterShareButton::OnDisable() {
    if (Engine::UI::Button* button = m_button.Get())
        button->onClick.RemoveListener(this, &TwitterShareButton::onClick);
}

void TwitterShareButton::onClick() {
    // The identifier goes into the store link, and the finished text is escaped as a whole.
    Application::OpenURL(PostIntentLink(ShareText(Application::Identifier(), Application::ProductName())));
}

} // namespace Tolvane::ShareLibrary
