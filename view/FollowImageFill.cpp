/*
 * Sets only the local x each frame, as the area's width times the fill amount: width 200 filled to
 * 0.25 gives x = 50.
 */
#include "view/FollowImageFill.h"

#include "engine/core/Transform.h"

namespace Tolvane {

void FollowImageFill::Update() {
    Engine::UI::Image* bar = image.Get();
    Engine::UI::RectTransform* area = rect.Get();
    if (!bar || !area)
        return;
    Engine::Transform& t = GetTransform();
    const Engine::Vec3 local = t.LocalPosition();
    t.SetLocalPosition({area->GetRect().width * bar->FillAmount(), local.y, local.z});
}

} // namespace Tolvane
