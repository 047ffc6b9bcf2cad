#pragma once
// ProgressBar: a filled image and a percentage label ("46%") showing one fraction. Either part may be
// left unset in scene data; on its first frame the bar then takes the image on its own object and the
// first text among its children, which show the value from the next write on.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tolvane::UI {

class ProgressBar : public Engine::Component {
public:
    Engine::Handle<Engine::UI::Image> image; // optional
    Engine::Handle<Engine::UI::Text> text;   // optional
    float fill = 0.0f;                       // 0..1

    float fillAmount() const { return fill; }
    // Stores the fraction and shows it on whichever of the image and the label are set.
    void SetFillAmount(float value);

    void Start() override;
};

} // namespace Tolvane::UI
