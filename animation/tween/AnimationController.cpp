#include "animation/tween/AnimationController.h"

namespace Tolvane::SimpleTween {

void AnimationController::StartAnimation(std::vector<std::shared_ptr<Anim>> anim, int index) {
    m_index = index;
    m_animations = std::move(anim);
    m_current = nullptr;
    m_started = false;
    if (index < 0 || index >= static_cast<int>(m_animations.size()) || !m_animations[index])
        return;
    m_current = m_animations[static_cast<std::size_t>(index)];
    m_current->Start();
    m_started = true;
}

void AnimationController::Update() {
    if (!m_started)
        return;
    if (m_current) {
        m_current->Update();
        if (m_current->IsComplete())
            m_current = nullptr;
    }
    if (!m_current) {
        ++m_index;
        if (m_index < static_cast<int>(m_animations.size()) &&
            m_animations[static_cast<std::size_t>(m_index)]) {
            m_current = m_animations[static_cast<std::size_t>(m_index)];
            m_current->Start();
        } else {
            m_started = false;
        }
    }
}

void AnimationController::OnDisable() {
    // A last step that has already completed (its own complete callback may be what disables the
    // controller) is not completed a second time.
    if (m_started && !m_animations.empty() && m_animations.back() && !m_animations.back()->IsComplete())
        m_animations.back()->Stop();
}

} // namespace Tolvane::SimpleTween
