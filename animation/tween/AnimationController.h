#pragma once
// AnimationController: plays a list of Anim steps once, one after another. Disabled midway, it jumps
// the list's last step to its end (firing its complete callback, unless that step has completed
// already) and resumes where it was when enabled again.

#include "animation/tween/Anim.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Tolvane::SimpleTween {

class AnimationController : public Engine::Component {
public:
    // Plays `anim` from `index` to the end; an index outside the list plays nothing.
    void StartAnimation(std::vector<std::shared_ptr<Anim>> anim, int index);
    bool IsPlaying() const { return m_started; }

    void Update() override;
    void OnDisable() override;

private:
    int m_index = 0;
    bool m_started = false;
    std::shared_ptr<Anim> m_current;
    std::vector<std::shared_ptr<Anim>> m_animations;
};

} // namespace Tolvane::SimpleTween
