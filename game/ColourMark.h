#pragma once
// ColourMark: with the colour-mark option on, draws a shape over a coloured sprite that stands for
// its colour family (by hue), so blocks and path lines can be told apart without seeing colour.
// On a board slot it shows only while the slot carries a path tile.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <functional>
#include <vector>

namespace Tolvane {

class ColourMark : public Engine::Component {
public:
    Engine::Handle<Engine::SpriteRenderer> source; // the coloured sprite
    Engine::Handle<Engine::SpriteRenderer> mark;   // drawn just above it
    std::vector<Engine::SpritePtr> shapes;
    bool pathTilesOnly = false;

    // The shape of a colour: its hue in sixths of the circle; greys and whites take the last.
    static int ShapeFor(const Engine::Rgba& color, int shapes);
    // The option, read once per frame.
    static bool Enabled();

    void LateUpdate() override;
};

// Switches an animation off while the reduced-motion option is on (the menu's star twinkle, its
// coin, sparkles, gem and fireflies, the block board's gradient).
class MotionGate : public Engine::Component {
public:
    Engine::Handle<Engine::Component> animation;
    // Called as the animation is switched off, to put its picture at rest (may be empty).
    std::function<void()> onHold;

    static bool Reduced();
    void LateUpdate() override;
};

// A decorative animation on `obj`: it steps on the runtime's decoration beat, rests while the
// player is away, and its gate switches it off under reduced motion (`onHold` then puts its
// picture at rest; empty leaves it where it stands).
template <typename T> T* AddDecoration(Engine::SceneObject& obj, std::function<void()> onHold = {}) {
    auto* animation = obj.AddComponent<T>();
    animation->decorative = true;
    auto* gate = obj.AddComponent<MotionGate>();
    gate->animation = animation;
    gate->onHold = std::move(onHold);
    return animation;
}

} // namespace Tolvane
