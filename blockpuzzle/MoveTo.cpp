#include "blockpuzzle/MoveTo.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Tolvane {

void MoveTo::Init(Engine::Vec3 target, float seconds) {
    m_dt = 0.0f;
    m_from = GetTransform().LocalPosition();
    to = target;
    duration = seconds;
}

void MoveTo::Update() {
    m_dt += GetRuntime().DeltaTime();
    // A zero duration lands at once (and must not divide 0 by 0).
    const float t = duration > 0.0f ? m_dt / duration : 1.0f;
    GetTransform().SetLocalPosition(Engine::LerpV(m_from, to, t));
    if (duration <= m_dt) {
        GetTransform().SetLocalPosition(to);
        GetRuntime().Destroy(this);
    }
}

} // namespace Tolvane
