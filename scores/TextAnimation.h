#pragma once
// TextAnimation: counts the text on its object from `start` to `end` over `time` seconds of scaled
// time, in whole numbers, then shows `end` and removes itself. A `time` of 0 or less ends on the
// first frame; values beyond int32 show its limits.

#include "engine/core/Component.h"

#include <string>

namespace Tolvane::UI {

class TextAnimation : public Engine::Component {
public:
    float time = 1.0f;
    float start = 1.0f;
    float end = 1.0f;
    std::string format = "{0:N0}";

    void Init(float duration, float startValue, float endValue, const std::string& textFormat);

    void Update() override;

private:
    float dt = 0.0f;
    std::string m_line; // kept, so counting frames format without allocating
};

} // namespace Tolvane::UI
