/*
 * Start and LateUpdate both read the view size from the camera controller and pass it to Place,
 * which records it and positions the plane.
 */
#include "view/CenterSpritePlane.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace Tolvane {

void CenterSpritePlane::Start() {
    if (CameraController* cam = cameraZoom.Get())
        Place(cam->ScreenWidthInWorldUnits(), cam->ScreenHeightInWorldUnits());
}

// Late, so a fit made by this frame's updates (the window was resized) is already in the camera.
void CenterSpritePlane::LateUpdate() {
    CameraController* cam = cameraZoom.Get();
    if (!fillScreen || !cam)
        return;
    const float w = cam->ScreenWidthInWorldUnits();
    const float h = cam->ScreenHeightInWorldUnits();
    // Exact comparison works because Place stores these same values, so an unchanged view is
    // skipped.
    if (w != m_screenWidth || h != m_screenHeight)
        Place(w, h);
}

void CenterSpritePlane::Place(float w, float h) {
    m_screenWidth = w;
    m_screenHeight = h;
    if (fillScreen) {
        width = w;
        height = h;
        if (auto* quad = GetComponent<Engine::MeshRenderer>(); quad && !quad->GetMesh())
            quad->SetSize({w, h});
    }
    // Half the leftover space becomes the margin: a 12-wide plane on a 20-wide screen gets x = 4,
    // while a filling plane gets just the offset.
    GetTransform().SetPosition(Engine::Vec3((w - width) * 0.5f, (h - height) * 0.5f, 0.0f) + offset);
}

} // namespace Tolvane
