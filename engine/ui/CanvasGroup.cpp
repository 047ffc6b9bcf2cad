/*
 * Folds the groups on an object and its ancestors into one effect. Multiplication and logical AND
 * give the same result in either direction, so Resolve can climb from the object upwards: alphas
 * 0.5 and 0.8 give 0.4.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine::UI {

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::Apply(Effect& effect) const {
    // A disabled group leaves the inherited effect as it was.
    if (!IsActiveAndEnabled())
        return;
    effect.alpha *= m_alpha;
    effect.interactable = effect.interactable && m_interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && m_blocksRaycasts;
}

CanvasGroup::Effect CanvasGroup::Resolve(const SceneObject& obj) {
    Effect e;
    for (const SceneObject* o = &obj; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->IsDestroyed())
                g->Apply(e);
    return e;
}

} // namespace Engine::UI
