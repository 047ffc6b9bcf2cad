/*
 * Turns the pointer into a world point by casting the main camera's ray onto a plane facing along
 * z. Cast does the work for both callers, which differ on a miss: GetCursorPos returns the origin,
 * while Update leaves the cursor where it was.
 */
#include "widgets/MouseCursor.h"

#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

bool MouseCursor::Cast(const Engine::Vec3& point, Engine::Vec3& hit) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return false;
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::MousePosition());
    const Engine::Plane plane(Engine::Vec3(0.0f, 0.0f, 1.0f), point);
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter))
        return false;
    // Written only on success; a failed cast leaves the caller's value untouched.
    hit = ray.GetPoint(enter);
    return true;
}

Engine::Vec3 MouseCursor::GetCursorPos(const Engine::Vec3& point) {
    Engine::Vec3 hit(0.0f);
    return Cast(point, hit) ? hit : Engine::Vec3(0.0f);
}

void MouseCursor::Update() {
    Engine::Vec3 hit(0.0f);
    if (Cast(Engine::Vec3(0.0f), hit))
        GetTransform().SetPosition(hit + Engine::Vec3(0.0f, 0.0f, -1.0f));
}
