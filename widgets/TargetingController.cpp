/*
 * Update() passes through gates in order: arming time, first press, point tracking, release. The
 * point is refreshed before the release is handled, so the reticle, the event and TargetPos()
 * share one value.
 */
#include "widgets/TargetingController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

#include <algorithm>

namespace Tolvane {

void TargetingController::Update() {
    // Nothing resets the arming time: the control arms once and stays armed.
    m_dt = std::clamp(m_dt + Engine::Time::DeltaTime(), 0.0f, launchDelay);
    if (m_dt < launchDelay)
        return;
    Engine::LineRenderer* line = lineRenderer.Get();
    // A press made while still arming is missed, and its release then does nothing.
    if (Engine::Input::GetButtonDown("Fire1")) {
        m_targetingEnabled = true;
        if (line)
            line->SetEnabled(true);
    }
    if (!m_targetingEnabled)
        return;

    const Engine::Camera* camera = mainCamera.Get();
    const Engine::SceneObject* plane = targetPlane.Get();
    if (camera && plane) {
        Engine::Vec3 screen = Engine::Input::MousePosition();
        // Depth for the unprojection, as a z difference: plane at 0 and camera at -10 give 10.
        screen.z = plane->GetTransform().Position().z - camera->GetTransform().Position().z;
        m_targetPos = camera->ScreenToWorldPoint(screen);
        if (line)
            line->SetPosition(1, m_targetPos);
    }

    // Without a camera or plane this uses the last point, initially the origin.
    if (Engine::Input::GetButtonUp("Fire1")) {
        if (line)
            line->SetEnabled(false);
        if (Engine::SceneObject* reticle = targetRedical.Get())
            reticle->GetTransform().SetPosition(m_targetPos);
        if (targetActivatedEvent)
            targetActivatedEvent->Invoke(m_targetPos);
    }
}

} // namespace Tolvane
