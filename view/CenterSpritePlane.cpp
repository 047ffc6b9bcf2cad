/*
 * Places the plane by its lower-left corner, leaving equal margins: a view 16 wide and a plane 10
 * wide give x = 3 before the offset.
 */
#include "view/CenterSpritePlane.h"

#include "engine/core/Transform.h"

namespace Tolvane {

void CenterSpritePlane::Start() {
    CameraController* cam = cameraZoom.Get();
    if (!cam)
        return;
    const float w = cam->ScreenWidthInWorldUnits();
    const float h = cam->ScreenHeightInWorldUnits();
    GetTransform().SetPosition(Engine::Vec3((w - width) * 0.5f, (h - height) * 0.5f, 0.0f) + offset);
}

} // namespace Tolvane
