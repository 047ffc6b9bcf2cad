/*
 * Keeps a map from name to flag, where a cleared name stays in the map as false and so still
 * counts as recorded.
 */
#include "scores/NotificationManager.h"

namespace Tolvane {

void NotificationManager::SetNotification(const std::string& name) {
    _states[name] = true;
}

bool NotificationManager::IsSet(const std::string& name) const {
    auto it = _states.find(name);
    return it != _states.end() && it->second;
}

void NotificationManager::Reset(const std::string& name) {
    // Unlike operator[], find adds no entry for an unknown name.
    auto it = _states.find(name);
    if (it != _states.end())
        it->second = false;
}

bool NotificationManager::IsSetAndClear(const std::string& name) {
    const bool value = IsSet(name);
    Reset(name);
    return value;
}

} // namespace Tolvane
