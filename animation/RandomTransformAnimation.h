#pragma once
// RandomTransformAnimation: after a delay, moves its own object's local position from `from` to one
// of several end points, drawn at random at each reset, then disables itself.

#include "animation/TriggerAction.h"
#include "engine/core/Types.h"

#include <vector>

namespace Tolvane {

class RandomTransformAnimation : public TriggerAction {
public:
    Engine::Vec3 from{0.0f};      // local start position
    std::vector<Engine::Vec3> to; // candidate local end positions, at least one
    float duration = 0.0f;        // seconds of the move
    float delay = 0.0f;           // seconds before the move starts
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    void Update() override;
    // Activates the object, puts it at `from`, restarts the delay and draws the end point;
    // the component stays disabled if it was.
    void ResetTrigger() override;
    // `from` becomes the current local position; `to` becomes three copies of it.
    void SetFromToCurrent();

private:
    float time = 0.0f;
    float _delay = 0.0f;
    Engine::Vec3 randomTo{0.0f};
};

} // namespace Tolvane
