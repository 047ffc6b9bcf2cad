#pragma once
// A headless scene for render tests: a 540 x 960 software target, a renderer, and the main camera
// fitted to a 9 x 16 world (ortho size 8 at (4.5, 8, -1)), so one world unit is 60 pixels and world
// (x, y) lands on pixel (60 x, 960 - 60 y) from the top-left.

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

inline std::shared_ptr<Engine::Texture2D> SolidTexture(const Engine::Rgba& c, int w = 4, int h = 4) {
    auto t = std::make_shared<Engine::Texture2D>(w, h);
    t->Fill(c);
    t->SetFilter(Engine::FilterMode::Point);
    t->Apply();
    return t;
}

// Compares colours within a tolerance of `tol` in 0..255 units per channel (rgb only by default).
inline ::testing::AssertionResult Near(const Engine::Rgba& actual, const Engine::Rgba& expected,
                                       float tol = 2.0f, bool alpha = false) {
    for (int i = 0; i < (alpha ? 4 : 3); ++i)
        if (std::abs(actual[i] - expected[i]) * 255.0f > tol)
            return ::testing::AssertionFailure()
                   << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                   << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
                   << expected.a << ")";
    return ::testing::AssertionSuccess();
}

class RenderScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        rt.AddSubsystem(&target);
        rt.AddSubsystem(&renderer);
        Engine::SceneObject* camObj = rt.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camera = camObj->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(8.0f);
        camera->SetBackgroundColor(Engine::Colors::Black);
        camObj->GetTransform().SetPosition({4.5f, 8.0f, -1.0f});
    }

    Engine::SpriteRenderer* AddSprite(const char* name, const std::shared_ptr<Engine::Texture2D>& texture,
                                      Engine::Vec2 position, int order = 0, float pixelsPerUnit = 4.0f) {
        Engine::SceneObject* o = rt.CreateObject(name);
        o->GetTransform().SetPosition({position.x, position.y, 0.0f});
        auto* r = o->AddComponent<Engine::SpriteRenderer>();
        r->SetSprite(Engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, pixelsPerUnit));
        r->SetSortingOrder(order);
        return r;
    }

    // Pixel colour at world point (x, y).
    Engine::Rgba AtWorld(float x, float y) {
        return target.PixelAt(static_cast<int>(x * 60.0f), static_cast<int>(960.0f - y * 60.0f));
    }
    Engine::Rgba At(int x, int y) { return target.PixelAt(x, y); }
    void Frame() { rt.Step(kDt); }

    // The runtime goes first on teardown: it still calls the subsystems' Shutdown.
    Engine::HeadlessTarget target{540, 960};
    Engine::Renderer renderer{target};
    Engine::Runtime rt;
    Engine::Camera* camera = nullptr;
};

} // namespace TestSupport
