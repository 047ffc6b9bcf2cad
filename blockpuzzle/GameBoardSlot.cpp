/*
 * Keeps a cell's occupancy, its block and its sprite look. A block enters through SetBlock and
 * leaves through DestroyBlock, Free or Cleanup, which all mark the cell free. Look changes go to
 * the state machine fetched in Awake; without one they do nothing, and the state queries return
 * null or an empty string.
 */
#include "blockpuzzle/GameBoardSlot.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/TimedDestructor.h"

namespace Tolvane {

void GameBoardSlot::Awake() {
    m_spriteState = GetComponent<SpriteStateMachine>();
}

// The flag changes only here: a later SetState alters the look but leaves Highlight() as it was.
void GameBoardSlot::SetHighlight(bool value) {
    m_highlight = value;
    SetState(value ? 1 : 0);
}

void GameBoardSlot::SetState(int index) {
    if (auto* sm = m_spriteState.Get())
        sm->SetState(index);
}
void GameBoardSlot::SetState(int index, const Engine::Rgba& color) {
    if (auto* sm = m_spriteState.Get())
        sm->SetState(index, color);
}
void GameBoardSlot::SetState(const std::string& name) {
    if (auto* sm = m_spriteState.Get())
        sm->SetState(name);
}
void GameBoardSlot::SetState(const std::string& name, const Engine::Rgba& color) {
    if (auto* sm = m_spriteState.Get())
        sm->SetState(name, color);
}

const SpriteState* GameBoardSlot::GetState() const {
    auto* sm = m_spriteState.Get();
    return sm ? sm->GetState() : nullptr;
}

std::string GameBoardSlot::GetStateName() const {
    auto* sm = m_spriteState.Get();
    return sm ? sm->GetStateName() : std::string();
}

void GameBoardSlot::SetBlock(Engine::SceneObject* block) {
    m_block = block;
    if (block) {
        block->GetTransform().SetParent(&GetTransform(), true);
        block->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        // Relative to the block's present order, so a second SetBlock on the same block lowers it
        // again: 5, then 4, then 3.
        if (auto* sprite = block->GetComponent<Engine::SpriteRenderer>())
            sprite->SetSortingOrder(sprite->SortingOrder() - 1);
    }
    // Runs for a null block as well, so the cell then counts as occupied while holding nothing.
    free = false;
}

void GameBoardSlot::DestroyBlock() {
    // The cell is free at once, not when the block vanishes, so a new piece can land while the old
    // block still falls.
    free = true;
    Engine::SceneObject* block = m_block.Get();
    if (!block)
        return;
    auto* body = block->AddComponent<Engine::Rigidbody2D>();
    const float a = Engine::Random::Range(-2.0f, 2.0f);
    body->AddForce({a, 3.0f}, Engine::ForceMode2D::Impulse);
    const float u = Engine::Random::Value();
    // Maps u from 0..1 to -1..1, so the block may spin either way: 0.75 gives 0.5, 0.25 gives
    // -0.5.
    body->AddTorque((u - 0.5f) * 2.0f, Engine::ForceMode2D::Impulse);
    block->AddComponent<TimedDestructor>()->delay = 2.0f;
    // Letting go here keeps a second DestroyBlock from pushing the falling block again.
    m_block = nullptr;
}

void GameBoardSlot::Free() {
    free = true;
    m_block = nullptr;
}

void GameBoardSlot::Cleanup() {
    SetHighlight(false);
    free = true;
    if (Engine::SceneObject* block = m_block.Get()) {
        GetRuntime().Destroy(block);
        m_block = nullptr;
    }
}

} // namespace Tolvane
