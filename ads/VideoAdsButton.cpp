/*
 * Start connects the button on the same object to ShowAd, and without a button does nothing.
 */
#include "ads/VideoAdsButton.h"

#include "engine/core/SceneObject.h"

namespace Tolvane {

void VideoAdsButton::Start() {
    m_Button = GetComponent<Engine::UI::Button>();
    if (Engine::UI::Button* button = m_Button.Get())
        button->onClick.AddListener(this, &VideoAdsButton::ShowAd);
}

} // namespace Tolvane
