/*
 * Puts a chosen look on two sprite renderers and remembers which one it was. The overloads that
 * take an index or a name look the state up first and hand it to Set, and both forms of Set end in
 * Apply, where the renderers and the remembered selection change together. At most one of the
 * index and the kept copy is in use at a time.
 */
#include "blockpuzzle/SpriteStateMachine.h"

#include "engine/core/Log.h"

namespace Tolvane {

void SpriteStateMachine::Apply(const SpriteState& state, const Engine::Rgba& backgroundColor) {
    if (auto* fg = foreground.Get()) {
        fg->SetColor(state.foregroundColor);
        fg->SetSprite(state.foreground);
    }
    // The background colour comes from the argument, not the state, so an override reaches the
    // renderer but is not stored: GetState still reports the state's own colour.
    if (auto* bg = background.Get()) {
        bg->SetColor(backgroundColor);
        bg->SetSprite(state.background);
    }
    // Membership is decided by address, not by content: the third element gives index 2, while an
    // equal copy held elsewhere counts as external.
    if (!states.empty() && &state >= states.data() && &state < states.data() + states.size()) {
        m_currentIndex = static_cast<int>(&state - states.data());
        m_external.reset();
    } else if (!m_external || &state != &*m_external) { // `state` may be the kept copy itself
        m_currentIndex = -1;
        m_external = state;
    }
}

const SpriteState* SpriteStateMachine::GetState() const {
    // If the list has shrunk below the remembered index, the answer is null rather than a read
    // past its end.
    if (m_currentIndex >= 0)
        return static_cast<std::size_t>(m_currentIndex) < states.size()
                   ? &states[static_cast<std::size_t>(m_currentIndex)]
                   : nullptr;
    return m_external ? &*m_external : nullptr;
}

void SpriteStateMachine::Set(const SpriteState& state) {
    Apply(state, state.backgroundColor);
}
void SpriteStateMachine::Set(const SpriteState& state, const Engine::Rgba& backgroundColor) {
    Apply(state, backgroundColor);
}

const SpriteState* SpriteStateMachine::FindByIndex(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < states.size())
        return &states[static_cast<std::size_t>(index)];
    Engine::Log::Error("SpriteStateMachine: state index " + std::to_string(index) + " is out of range (" +
                           std::to_string(states.size()) + " states)",
                       this);
    return nullptr;
}

void SpriteStateMachine::SetState(int index) {
    if (const SpriteState* s = FindByIndex(index))
        Set(*s);
}
void SpriteStateMachine::SetState(int index, const Engine::Rgba& backgroundColor) {
    if (const SpriteState* s = FindByIndex(index))
        Set(*s, backgroundColor);
}

// The current selection is tried first, so it wins over another state of the same name, and an
// external one can be found although it is not in the list.
const SpriteState* SpriteStateMachine::FindByName(const std::string& name) const {
    if (const SpriteState* current = GetState(); current && current->name == name)
        return current;
    for (const auto& s : states)
        if (s.name == name)
            return &s;
    return nullptr;
}

void SpriteStateMachine::SetState(const std::string& name) {
    if (const SpriteState* s = FindByName(name))
        Set(*s);
}

void SpriteStateMachine::SetState(const std::string& name, const Engine::Rgba& backgroundColor) {
    if (const SpriteState* s = FindByName(name))
        Set(*s, backgroundColor);
}

} // namespace Tolvane
