#pragma once
// SaveProblemNotice: tells the player once, in the message box, that progress cannot be saved —
// the prefs store's file could not be used, or its commits keep failing (the store goes on
// retrying every frame). The details are in the log; the box only says what it means to them.

#include "engine/core/Component.h"

namespace Tolvane {

class SaveProblemNotice : public Engine::Component {
public:
    static constexpr const char* kRetryingText = "Progress cannot be saved right now.";
    static constexpr const char* kUnusableText = "Progress cannot be saved this session.";

    void Update() override;
    bool Shown() const { return m_shown; }

private:
    bool m_shown = false;
};

} // namespace Tolvane
