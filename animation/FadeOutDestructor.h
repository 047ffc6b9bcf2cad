#pragma once
// FadeOutDestructor: fades its object's sprite to transparent over one second of scaled time and
// destroys the object once `duration` seconds have passed (so a duration below 1 ends the fade early).
// Usually added at run time, with `duration` set right after adding it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/render/SpriteRenderer.h"

namespace Tolvane {

class FadeOutDestructor : public Engine::Component {
public:
    // Seconds until the object is destroyed.
    float duration = 1.0f;

    void Start() override;
    void Update() override;

private:
    Engine::Handle<Engine::SpriteRenderer> m_spriteRenderer;
    Engine::Rgba m_start{1.0f};
    Engine::Rgba m_end{1.0f, 1.0f, 1.0f, 0.0f};
    float m_dt = 0.0f;
};

} // namespace Tolvane
