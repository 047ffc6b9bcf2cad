/*
 * Each late update turns the banner's height in pixels into canvas units and, when it has changed,
 * moves the bottom-anchored controls by the difference from the lift already applied.
 */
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
    // m_inset changes only in Apply, so changes too small to act on add up until they pass 0.01.
    if (std::abs(inset - m_inset) > 0.01f)
        Apply(inset);
}

void BannerSafeArea::Apply(float inset) {
    // A difference, not a position: going from 0 to 150 raises by 150 and going back to 0 lowers
    // by 150, which returns a control to its own place.
    const float lift = inset - m_inset;
    m_inset = inset;
    // Screens lay their controls out in a full-height play column under the canvas root, so the
    // bottom-anchored controls are the root's and the column's children.
    auto raise = [lift](Engine::Transform& parent, auto& self, bool intoColumns) -> void {
        for (Engine::Transform* child : parent.Children()) {
            auto* rect = child->GetSceneObject().GetComponent<RectTransform>();
            if (!rect)
                continue;
            if (rect->AnchorMin().y == 0.0f && rect->AnchorMax().y == 0.0f) {
                Engine::Vec2 p = rect->AnchoredPosition();
                p.y += lift;
                rect->SetAnchoredPosition(p);
            } else if (intoColumns && rect->AnchorMin().y == 0.0f && rect->AnchorMax().y == 1.0f) {
                self(*child, self, false);
            }
        }
    };
    raise(GetTransform(), raise, true);
}

} // namespace Tolvane
