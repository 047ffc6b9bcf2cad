#pragma once
// PlatformContent: an object shown only on the platform the game ships on; the Android flag
// decides, the others are kept in the data.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

class PlatformContent : public Engine::Component {
public:
    bool ios = false;
    bool android = false;
    bool macos = false;
    bool webgl = false;
    bool androidtv = false;
    bool tvos = false;

    void Awake() override { GetSceneObject()->SetActive(android); }
};

} // namespace Tolvane
