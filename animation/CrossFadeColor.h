#pragma once
// CrossFadeColor: fades the image on its object from startColor to targetColor over `duration` seconds
// of scaled time, starting again on every enabling; once there it stays, idle.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/ui/Image.h"

namespace Tolvane::UI {

class CrossFadeColor : public Engine::Component {
public:
    float duration = 1.0f;
    Engine::Rgba startColor{1.0f};
    Engine::Rgba targetColor{1.0f};

    void OnEnable() override;
    void Update() override;

private:
    float m_dt = 0.0f;
    bool m_complete = false;
    Engine::Handle<Engine::UI::Image> m_image;
};

} // namespace Tolvane::UI
