#pragma once
// Anim: one playable step of an AnimationController sequence.

namespace Tolvane::SimpleTween {

class Anim {
public:
    virtual ~Anim() = default;
    virtual bool IsComplete() const = 0;
    virtual void Start() = 0;
    virtual void Update() = 0;
    // Jumps to the end value and completes.
    virtual void Stop() = 0;
};

} // namespace Tolvane::SimpleTween
