#pragma once
// NotifyOnCollision: turns a 3D collision of its object into a signal scene data can listen to.

#include "engine/core/Component.h"
#include "pool/OnCollisionEvent.h"

namespace Tolvane {

class NotifyOnCollision : public Engine::Component {
public:
    OnCollisionEvent onCollisionEvent;

    void OnCollisionEnter(const Engine::Collision& collision) override { onCollisionEvent.Invoke(collision); }
};

} // namespace Tolvane
