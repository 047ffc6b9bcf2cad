#pragma once
// TransformAnimations: plays a list of position, rotation and scale steps on its own transform,
// one after the other (each begins the frame after the previous one ends), optionally looping.

#include "animation/TransformAnimation.h"
#include "animation/TriggerAction.h"

#include <vector>

namespace Tolvane {

class TransformAnimations : public TriggerAction {
public:
    bool loop = true;
    std::vector<TransformAnimation> animations; // at least one; with none the component does nothing
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    void Update() override;
    // Activates the object and starts step 0 at once; the component stays disabled if it was.
    void ResetTrigger() override;
    // Every step's `from` and `to` become the transform's current value of its property.
    void SetFromToCurrent();

private:
    void StartCurrent();

    TransformAnimation* current = nullptr; // the running step (always animations[index]); null between steps
    int index = 0;
};

} // namespace Tolvane
