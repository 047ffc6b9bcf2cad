#pragma once
// PickupText: a floating 3D text ("+10") that rises one unit per second and fades from opaque to
// half transparent over the second half of its life, then destroys its object.

#include "engine/core/Component.h"

#include <string>

namespace Engine {
class TextMesh;
}

class PickupText : public Engine::Component {
public:
    std::string text;
    std::string color = "ffffff"; // RRGGBB, no "#"
    float duration = 1.0f;
    float scaleSpeed = 3.0f; // kept in the data, not used
    float startScale = 0.75f;

    void Start() override;
    void Update() override;

private:
    static char hexvalue(unsigned char v);

    Engine::TextMesh* textMesh = nullptr;
    float curduration = 0.0f;
    std::string markup;
};
