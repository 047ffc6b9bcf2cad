#pragma once
// MouseCursor: a world-space cursor that follows the pointer on the plane z = 0, one unit in front
// of it towards a camera looking along +z.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

class MouseCursor : public Engine::Component {
public:
    // Where the main camera's ray through the pointer meets the plane through `point` with normal
    // (0, 0, 1); (0, 0, 0) when it does not meet it (or there is no main camera).
    static Engine::Vec3 GetCursorPos(const Engine::Vec3& point);

    void Update() override;

private:
    // The hit, when the pointer's ray meets the plane through `point`.
    static bool Cast(const Engine::Vec3& point, Engine::Vec3& hit);
};
