/*
 * Copies one notification flag into the image's enabled state; without a manager the image is
 * hidden.
 */
#include "widgets/NoticeImage.h"

#include "engine/ui/Image.h"
#include "scores/NotificationManager.h"

namespace Tolvane::UI {

void NoticeImage::OnEnable() {
    auto* image = GetComponent<Engine::UI::Image>();
    if (!image)
        return;
    NotificationManager* notices = NotificationManager::Instance();
    image->SetEnabled(notices && notices->IsSet(notificationId));
}

} // namespace Tolvane::UI
