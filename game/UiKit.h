#pragma once
// UiKit: the few building blocks the game's screens are made of — boxes placed on anchors,
// nine-slice panels, labels, text buttons and round icon buttons — in one consistent style.

#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Tolvane {

class UiKit {
public:
    UiKit(Engine::Runtime& runtime, Engine::SpritePtr panel, Engine::SpritePtr circle)
        : m_rt(runtime), m_panel(std::move(panel)), m_circle(std::move(circle)) {}

    // A full-screen canvas root drawn over the world; returns its play column, where the screen's
    // controls go: kColumnWidth canvas units wide, centred, the full height. The canvas keeps the
    // whole 1080 x 1920 reference visible on any window shape, so a portrait column always fits and
    // wide or tall windows only add room beside or above and below it.
    Engine::SceneObject* Canvas(const char* name, Engine::SceneObject* parent, int sortingOrder = 0);

    // A gold frame around `control` while it has the keyboard / gamepad focus.
    void FocusFrame(Engine::SceneObject* control);

    static constexpr float kColumnWidth = 1080.0f;
    static constexpr float kColumnHeight = 1920.0f;
    // A rectangle of `size` canvas units at `position` from the anchor point (both anchors at it).
    Engine::SceneObject* Box(const char* name, Engine::SceneObject* parent, Engine::Vec2 anchor,
                             Engine::Vec2 position, Engine::Vec2 size);
    // A nine-slice panel in `color`.
    Engine::UI::Image* Panel(Engine::SceneObject* box, const Engine::Rgba& color);
    // A label filling `box`.
    Engine::UI::Text* Label(Engine::SceneObject* box, const std::string& text, int size,
                            Engine::UI::TextAnchor align = Engine::UI::TextAnchor::MiddleCenter);
    // A panel button with a caption.
    Engine::UI::Button* TextButton(const char* name, Engine::SceneObject* parent, Engine::Vec2 anchor,
                                   Engine::Vec2 position, Engine::Vec2 size, const std::string& caption,
                                   const Engine::Rgba& color);
    // A round button with an icon.
    Engine::UI::Button* IconButton(const char* name, Engine::SceneObject* parent, Engine::Vec2 anchor,
                                   Engine::Vec2 position, float diameter, Engine::SpritePtr icon,
                                   const Engine::Rgba& color);

    static constexpr Engine::Vec2 kCentre{0.5f, 0.5f};
    static constexpr Engine::Vec2 kTop{0.5f, 1.0f};
    static constexpr Engine::Vec2 kBottom{0.5f, 0.0f};
    static constexpr Engine::Vec2 kTopLeft{0.0f, 1.0f};
    static constexpr Engine::Vec2 kBottomLeft{0.0f, 0.0f};
    static constexpr Engine::Vec2 kBottomRight{1.0f, 0.0f};

private:
    Engine::Runtime& m_rt;
    Engine::SpritePtr m_panel;
    Engine::SpritePtr m_circle;
};

} // namespace Tolvane
