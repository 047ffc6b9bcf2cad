#pragma once
// TargetingController: an aiming control. Once armed (launchDelay seconds after it starts), a press
// of "Fire1" shows the aiming line, the pointer picks a point on the target plane that the line
// follows, and a release hides the line, moves the reticle there and announces the point.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/core/Types.h"
#include "framework/Controller.h"

namespace Engine {
class Camera;
class LineRenderer;
} // namespace Engine

namespace Tolvane {

// The chosen world point.
class TargetActivatedEvent : public Engine::Signal<Engine::Vec3> {};

class TargetingController : public Controller<TargetingController> {
public:
    Engine::Handle<Engine::Camera> mainCamera;
    Engine::Handle<Engine::LineRenderer> lineRenderer;    // point 0 set in the scene, point 1 follows
    Engine::Handle<Engine::SceneObject> targetPlane;      // its world z is the plane picked on
    Engine::Handle<Engine::SceneObject> targetRedical;    // may be absent: moved to the chosen point
    float launchDelay = 1.0f;                             // arming time in seconds, above 0
    TargetActivatedEvent* targetActivatedEvent = nullptr; // may be absent

    // Arming progress from 0 to 1.
    float LaunchTimeout() const { return m_dt / launchDelay; }
    bool LaunchReady() const { return m_dt / launchDelay >= 1.0f; }
    Engine::Vec3 TargetPos() const { return m_targetPos; }

    void Update() override;

private:
    bool m_targetingEnabled = false; // set by the first press once armed, never cleared
    Engine::Vec3 m_targetPos{0.0f};
    float m_dt = 0.0f; // arming time elapsed, held in 0 .. launchDelay
};

} // namespace Tolvane
