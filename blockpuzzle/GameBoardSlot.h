#pragma once
// GameBoardSlot: one cell of the board: its coordinates, whether it is free, the block it holds and
// its look (through the SpriteStateMachine on the same object: 0 normal, 1 highlight, 2 hint).

#include "blockpuzzle/SpriteStateMachine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Tolvane {

class GameBoardSlot : public Engine::Component {
public:
    Engine::Int2 position{0};
    bool free = true;
    Engine::Handle<Engine::SpriteRenderer> background;

    void Awake() override;

    Engine::SceneObject* Block() const { return m_block.Get(); }
    bool Highlight() const { return m_highlight; }
    void SetHighlight(bool value);

    void SetState(int index);
    void SetState(int index, const Engine::Rgba& color);
    void SetState(const std::string& name);
    void SetState(const std::string& name, const Engine::Rgba& color);
    const SpriteState* GetState() const;
    std::string GetStateName() const;
    SpriteStateMachine* StateMachine() const { return m_spriteState.Get(); }

    // Takes a block into the cell: parented to the slot, centred, drawn one step further back.
    void SetBlock(Engine::SceneObject* block);
    // Throws the held block off the board: it jumps up, tumbles, falls under gravity and is
    // destroyed 2 s later. The cell is free afterwards, with or without a block.
    void DestroyBlock();
    // The caller has taken the block: the slot lets go of it without destroying it.
    void Free();
    // Clears the look and destroys a held block.
    void Cleanup();

protected:
    Engine::Handle<Engine::SceneObject> m_block;

private:
    bool m_highlight = false;
    Engine::Handle<SpriteStateMachine> m_spriteState;
};

} // namespace Tolvane
