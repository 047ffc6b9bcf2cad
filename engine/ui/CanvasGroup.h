#pragma once
// Settings for a whole branch of the UI: alpha multiplies into every graphic on this object and below;
// a non-interactable group makes every selectable below it non-interactable; a group that does not
// block raycasts lets the pointer pass through every graphic below it. Nested groups multiply.

#include "engine/core/Component.h"

namespace Engine::UI {

class CanvasGroup : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }

    // The combined effect of every enabled group on `obj` and its ancestors.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Resolve(const SceneObject& obj);
    // Folds this group (when enabled) into an effect inherited from above.
    void Apply(Effect& effect) const;

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

} // namespace Engine::UI
