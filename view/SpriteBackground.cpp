/*
 * Picks a random picture for the object's renderer and scales the object so the picture spans the
 * main camera's view. The random pick and the camera-update handler share fillScreen, which
 * measures view and sprite afresh, so a repeated call replaces the scale rather than compounding
 * it.
 */
#include "view/SpriteBackground.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Tolvane {

float SpriteBackground::ScreenHeightInWorldUnits() const {
    const Engine::Camera* main = Engine::Camera::Main();
    // The orthographic size is half the view height, so a size of 5 means 10 units.
    return main ? 2.0f * main->OrthographicSize() : 0.0f;
}

float SpriteBackground::ScreenWidthInWorldUnits() const {
    const Engine::Camera* main = Engine::Camera::Main();
    return main ? ScreenHeightInWorldUnits() * main->Aspect() : 0.0f;
}

void SpriteBackground::SetRandomBackground(bool fill) {
    auto* renderer = GetComponent<Engine::SpriteRenderer>();
    if (!renderer || sprites.empty())
        return;
    const int r = Engine::Random::Range(0, static_cast<int>(sprites.size()));
    renderer->SetSprite(sprites[static_cast<std::size_t>(r)]);
    // The sprite must be set first, because fillScreen measures the one the renderer holds.
    if (fill)
        fillScreen();
}

void SpriteBackground::OnCameraUpdated(CameraController* /*cameraController*/) {
    fillScreen();
}

void SpriteBackground::fillScreen() {
    auto* renderer = GetComponent<Engine::SpriteRenderer>();
    if (!renderer || !renderer->GetSprite())
        return;
    const Engine::Vec2 size = renderer->GetSprite()->Bounds().size;
    const float width = ScreenWidthInWorldUnits();
    const float height = ScreenHeightInWorldUnits();
    // An empty picture or a missing camera would give an infinite or zero scale: keep the old one.
    if (size.x <= 0.0f || size.y <= 0.0f || width <= 0.0f || height <= 0.0f)
        return;
    // A 16 by 10 view and an 8 by 4 picture give scales 2 and 2.5.
    GetTransform().SetLocalScale({width / size.x, height / size.y, 1.0f});
}

} // namespace Tolvane
