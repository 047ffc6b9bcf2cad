#include "game/BannerSafeArea.h"

#include "ads/AdMobManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Tolvane {

using Engine::UI::RectTransform;

void BannerSafeArea::LateUpdate() {
    AdMobManager* ads = AdMobManager::Instance();
    auto* canvas = GetComponent<Engine::UI::Canvas>();
    if (!canvas)
        return;
    const float pixels = ads ? ads->BannerHeightPixels() : 0.0f;
    const float inset = pixels / canvas->ScaleFactor();
    if (std::abs(inset - m_inset) > 0.01f)
        Apply(inset);
}

void BannerSafeArea::Apply(float inset) {
    const float lift = inset - m_inset;
    m_inset = inset;
    for (Engine::Transform* child : GetTransform().Children()) {
        auto* rect = child->GetSceneObject().GetComponent<RectTransform>();
        if (!rect || rect->AnchorMin().y != 0.0f || rect->AnchorMax().y != 0.0f)
            continue;
        Engine::Vec2 p = rect->AnchoredPosition();
        p.y += lift;
        rect->SetAnchoredPosition(p);
    }
}

} // namespace Tolvane
