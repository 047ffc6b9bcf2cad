#pragma once
// TransformAnimation (tween): one scale step of a TweenAnimation, applied to a given transform.

#include "engine/core/Transform.h"
#include "engine/core/Types.h"

#include <cstdint>

namespace Tolvane::SimpleTween {

enum class AnimationType : std::int32_t { SCALE = 0 };

class TransformAnimation {
public:
    AnimationType animationType = AnimationType::SCALE; // every step animates the local scale
    Engine::Vec3 from{1.0f};
    Engine::Vec3 to{1.0f};
    float duration = 1.0f;
    bool unscaledDeltaTime = true;

    bool IsComplete() const { return m_complete; }
    // Elapsed 0; the scale jumps to `from`.
    void Start(Engine::Transform& transform);
    // Advances one frame; on completion the scale is exactly `to`.
    void Update(Engine::Transform& transform);

private:
    float m_time = 0.0f;
    bool m_complete = false;
};

} // namespace Tolvane::SimpleTween
