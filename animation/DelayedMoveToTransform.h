#pragma once
// DelayedMoveToTransform: after a delay, chases another object's world position (read every frame)
// at a constant step per frame. It stands still while the target is missing or destroyed.

#include "animation/DelayedMove.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

class DelayedMoveToTransform : public DelayedMove {
public:
    Engine::Handle<Engine::SceneObject> target;

protected:
    bool Goal(Engine::Vec3& goal) const override {
        const Engine::SceneObject* t = target.Get();
        if (!t)
            return false;
        goal = t->GetTransform().Position();
        return true;
    }
};

} // namespace Tolvane
