#pragma once
// The directional light that shades meshes: it shines along its transform's forward axis with a
// colour times intensity; the scene's ambient light is added to every face. Meshes use the first
// active, enabled Light in hierarchy order; without one they get a white light from the upper
// left, in front of the camera (so a model is never drawn black by accident).

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Engine {

class Light : public Component {
public:
    Rgba Color() const { return m_color; }
    void SetColor(const Rgba& c) { m_color = c; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float i) { m_intensity = i; }

    // Ambient light of every scene (added to each lit face), and the light used without a Light.
    static Rgba Ambient();
    static void SetAmbient(const Rgba& ambient);
    static Vec3 DefaultDirection() { return {0.4f, -0.6f, 0.7f}; }

    // The first active, enabled light in hierarchy order, or null.
    static Light* Main();

private:
    Rgba m_color{1.0f, 0.96f, 0.9f, 1.0f};
    float m_intensity = 1.0f;
};

} // namespace Engine
