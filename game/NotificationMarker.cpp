#include "game/NotificationMarker.h"

#include "scores/NotificationManager.h"

namespace Tolvane {

void NotificationMarker::Refresh() {
    Engine::SceneObject* dot = marker.Get();
    if (!dot)
        return;
    NotificationManager* notices = NotificationManager::Instance();
    const bool set = notices && notices->IsSet(notification);
    // Only a change touches the object, so an unchanged frame stays unchanged.
    if (dot->ActiveSelf() != set)
        dot->SetActive(set);
}

} // namespace Tolvane
