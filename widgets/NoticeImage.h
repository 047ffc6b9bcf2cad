#pragma once
// NoticeImage: an image (a dot on a button) shown when a NotificationManager flag is set. It reads
// the flag each time it is enabled.

#include "engine/core/Component.h"

#include <string>

namespace Tolvane::UI {

class NoticeImage : public Engine::Component {
public:
    std::string notificationId;

    void OnEnable() override;
};

} // namespace Tolvane::UI
