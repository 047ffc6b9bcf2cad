/*
 * Builds a badge on a button's corner and ties it to a notification flag through a NoticeImage
 * component.
 */
#include "game/NoticeDots.h"

#include "engine/ui/Image.h"
#include "game/SceneBuild.h"
#include "widgets/NoticeImage.h"

namespace Tolvane {

using namespace Engine;

namespace {

constexpr Rgba kDotColor{0.95f, 0.2f, 0.22f, 1.0f};
constexpr float kDotSize = 44.0f;

} // namespace

void AddNoticeDot(SceneBuild& s, SceneObject* button, const std::string& flag) {
    if (!button)
        return;
    // Half over the corner, as a badge.
    SceneObject* dot = s.ui.Box("Notice", button, {1.0f, 1.0f}, {-kDotSize * 0.25f, -kDotSize * 0.25f},
                                {kDotSize, kDotSize});
    auto* image = dot->AddComponent<Engine::UI::Image>();
    image->SetSprite(s.content.sprites.circleButton);
    image->SetColor(kDotColor);
    // A press on the badge passes through to the button beneath it.
    image->SetRaycastTarget(false);
    // Starts hidden, so no dot shows before the flag has been read.
    image->SetEnabled(false);
    dot->AddComponent<Tolvane::UI::NoticeImage>()->notificationId = flag;
}

} // namespace Tolvane
