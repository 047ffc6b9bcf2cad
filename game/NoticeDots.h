#pragma once
// Notice dots on menu buttons: a small red dot at a button's top-right corner, shown while its
// NotificationManager flag is set (read each time the screen is entered).

#include "engine/core/SceneObject.h"

#include <string>

namespace Tolvane {

struct SceneBuild;

inline constexpr const char* kNewMapNotice = "new map";
inline constexpr const char* kStoreNotice = "store";

// Puts the dot for `flag` on `button` (an object with a button's rectangle).
void AddNoticeDot(SceneBuild& s, Engine::SceneObject* button, const std::string& flag);

} // namespace Tolvane
