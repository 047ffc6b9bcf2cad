#pragma once
// SpriteStateMachine: named looks (foreground and background sprites with colours) of a two-sprite
// object, selected by index or by name, optionally overriding the background colour.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

#include <optional>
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

    // Null before the first selection. The selection is kept as an index into `states` (or a copy
    // of a state given from elsewhere), so changing `states` never leaves it pointing at freed memory.
    const SpriteState* GetState() const;
    std::string GetStateName() const {
        const SpriteState* s = GetState();
        return s ? s->name : std::string();
    }

    void Set(const SpriteState& state);
    void Set(const SpriteState& state, const Engine::Rgba& backgroundColor);
    // An index outside `states` logs an error and leaves the look as it is.
    void SetState(int index);
    void SetState(int index, const Engine::Rgba& backgroundColor);
    // A name no state has leaves the look as it is.
    void SetState(const std::string& name);
    void SetState(const std::string& name, const Engine::Rgba& backgroundColor);

private:
    const SpriteState* FindByName(const std::string& name) const;
    const SpriteState* FindByIndex(int index) const;
    void Apply(const SpriteState& state, const Engine::Rgba& backgroundColor);

    int m_currentIndex = -1;
    std::optional<SpriteState> m_external; // the selection when it is not one of `states`
};

} // namespace Tolvane
