#pragma once
// TransformAnimation: one step of a TransformAnimations list, driving the local position,
// local Euler angles (degrees) or local scale of a transform from `from` to `to`.

#include "engine/core/Transform.h"
#include "engine/core/Types.h"

#include <cstdint>

namespace Tolvane {

enum class AnimationType : std::int32_t { POSITION = 0, ROTATION = 1, SCALE = 2 };

class TransformAnimation {
public:
    AnimationType animationType = AnimationType::POSITION;
    Engine::Vec3 from{0.0f};
    Engine::Vec3 to{0.0f};
    float duration = 1.0f; // seconds

    // Elapsed 0; applies `from`.
    void Start(Engine::Transform& target);
    // Advances by the frame's scaled step; true on the frame the step completes (with `to` applied).
    bool Update(Engine::Transform& target);
    // The same by `dt` seconds (a decorative list steps by the decoration beat).
    bool Update(Engine::Transform& target, float dt);

    // The value of this step's property on the transform (Euler angles each in 0..360).
    Engine::Vec3 Read(const Engine::Transform& target) const;

private:
    void Apply(Engine::Transform& target, const Engine::Vec3& v) const;

    float time = 0.0f;
};

} // namespace Tolvane
