#include "blockpuzzle/SpriteStateMachine.h"

namespace Tolvane {

void SpriteStateMachine::Apply(const SpriteState& state, const Engine::Rgba& backgroundColor) {
    m_current = &state;
    if (auto* fg = foreground.Get()) {
        fg->SetColor(state.foregroundColor);
        fg->SetSprite(state.foreground);
    }
    if (auto* bg = background.Get()) {
        bg->SetColor(backgroundColor);
        bg->SetSprite(state.background);
    }
}

void SpriteStateMachine::Set(const SpriteState& state) {
    Apply(state, state.backgroundColor);
}
void SpriteStateMachine::Set(const SpriteState& state, const Engine::Rgba& backgroundColor) {
    Apply(state, backgroundColor);
}

void SpriteStateMachine::SetState(int index) {
    Set(states.at(static_cast<std::size_t>(index)));
}
void SpriteStateMachine::SetState(int index, const Engine::Rgba& backgroundColor) {
    Set(states.at(static_cast<std::size_t>(index)), backgroundColor);
}

const SpriteState* SpriteStateMachine::FindByName(const std::string& name) const {
    if (m_current && m_current->name == name)
        return m_current;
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
