#pragma once
// DelayedMoveTo: after a delay, chases a fixed world position at a constant step per frame.

#include "animation/DelayedMove.h"

namespace Tolvane {

class DelayedMoveTo : public DelayedMove {
public:
    Engine::Vec3 moveTo{0.0f}; // world position

protected:
    bool Goal(Engine::Vec3& goal) const override {
        goal = moveTo;
        return true;
    }
};

} // namespace Tolvane
