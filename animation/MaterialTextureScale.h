#pragma once
// MaterialTextureScale: on its first frame, sets the texture scale and offset of its mesh renderer's
// own material (a copy, so other renderers sharing the material keep theirs). Without `breath` it
// never changes them again; with it, the scale then swells and shrinks about the plane's centre.

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace Tolvane {

class MaterialTextureScale : public Engine::Component {
public:
    Engine::Vec2 textureScale{1.0f, 1.0f};
    Engine::Vec2 textureOffset{0.0f, 0.0f};
    // Breathing: the scale swings by this fraction of `textureScale` (0: it stands as set) ...
    float breath = 0.0f;
    // ... once in this many seconds of scaled time.
    float breathPeriod = 8.0f;
    // Ornament only: steps on the runtime's decoration beat and rests with it (no input a while).
    bool decorative = false;

    // A new tiling for a plane that changed size: from the first frame on it shows at once (the
    // breath carries on about it).
    void SetTextureScale(Engine::Vec2 scale);

    void Start() override;
    void Update() override;
    // Puts a breathing scale back at `textureScale`, so a switched-off breath stands at rest.
    void OnDisable() override;

private:
    void SetScale(Engine::Vec2 scale);
    Engine::Vec2 Breathing() const;

    float m_time = 0.0f;
    bool m_started = false;
};

} // namespace Tolvane
