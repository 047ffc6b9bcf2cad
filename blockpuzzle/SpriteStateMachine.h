#pragma once
// SpriteStateMachine: named looks (foreground and background sprites with colours) of a two-sprite
// object, selected by index or by name, optionally overriding the background colour.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

namespace Tolvane {

struct SpriteState {
    std::string name;
    Engine::SpritePtr foreground;
    Engine::Rgba foregroundColor = Engine::Colors::White;
    Engine::SpritePtr background;
    Engine::Rgba backgroundColor = Engine::Colors::White;
};

class SpriteStateMachine : public Engine::Component {
public:
    Engine::Handle<Engine::SpriteRenderer> foreground;
    Engine::Handle<Engine::SpriteRenderer> background;
    std::vector<SpriteState> states;

    // Null before the first selection.
    const SpriteState* GetState() const { return m_current; }
    std::string GetStateName() const { return m_current ? m_current->name : std::string(); }

    void Set(const SpriteState& state);
    void Set(const SpriteState& state, const Engine::Rgba& backgroundColor);
    // The index must lie within `states`.
    void SetState(int index);
    void SetState(int index, const Engine::Rgba& backgroundColor);
    // A name no state has leaves the look as it is.
    void SetState(const std::string& name);
    void SetState(const std::string& name, const Engine::Rgba& backgroundColor);

private:
    const SpriteState* FindByName(const std::string& name) const;
    void Apply(const SpriteState& state, const Engine::Rgba& backgroundColor);

    const SpriteState* m_current = nullptr; // points into `states`
};

} // namespace Tolvane
