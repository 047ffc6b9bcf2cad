#pragma once
// NotificationMarker: shows `marker` while the NotificationManager flag `notification` is set (a
// small dot on a button that leads to something new).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace Tolvane {

class NotificationMarker : public Engine::Component {
public:
    std::string notification;
    Engine::Handle<Engine::SceneObject> marker;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

} // namespace Tolvane
