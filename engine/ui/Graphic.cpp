/*
 * Combines a graphic's colour, tint and inherited group alpha into the colour it is drawn with,
 * and turns vertices built in local space into screen triangles.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// Converts the scratch vertices in place, so calling it twice without refilling them would
// transform them twice.
void UIDrawContext::AddLocal(const Texture2D* texture) {
    for (UIVertex& v : vertices)
        v.position = toScreen.Apply(v.position);
    list.AddTriangles(texture, vertices, indices);
}

RectTransform& Graphic::GetRectTransform() {
    return RectTransform::Of(*GetSceneObject());
}

Rgba Graphic::DrawColor(float inheritedAlpha) const {
    Rgba c = m_color * m_tint;
    c.a *= inheritedAlpha;
    return c;
}

Rgba Graphic::EffectiveColor() const {
    return DrawColor(CanvasGroup::Resolve(*GetSceneObject()).alpha);
}

void Graphic::Awake() {
    RectTransform::Of(*GetSceneObject());
}

} // namespace Engine::UI
