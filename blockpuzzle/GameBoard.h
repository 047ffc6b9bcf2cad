#pragma once
// GameBoard: the grid of cells both puzzles are played on. Generated from a definition: one slot
// object per cell, one world unit apart; fitted to the camera and centred; maps the pointer to the
// cell under it by a physics point query against the slot colliders.

#include "blockpuzzle/GameBoardDefinition.h"
#include "blockpuzzle/GameBoardSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Signal.h"
#include "view/CameraController.h"

#include <string>
#include <vector>

namespace Tolvane {

class GameBoard;
class GameBoardGeneratedEvent : public Engine::Signal<GameBoard*> {};

class GameBoard : public Engine::Component {
public:
    Engine::TemplateRef boardTemplate;
    const GameBoardDefinition* gameBoardDefinition = nullptr;
    Engine::Handle<CameraController> cameraController;
    Engine::Int2 margin{0, 0};
    std::vector<Engine::Handle<GameBoardSlot>> m_gameBoardSlots;
    GameBoardGeneratedEvent gameBoardGenerated;

    void Awake() override;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<Engine::Handle<GameBoardSlot>>& Slots() const { return m_gameBoardSlots; }
    // No bounds test: the cell must lie on the board. Null for a hole.
    GameBoardSlot* GetSlot(int x, int y) const;
    // The pointer on the board's plane, in world units.
    Engine::Vec2 CursorPosition() const;

    void GenerateBoard(const GameBoardDefinition& definition, bool centerGameBoard);
    void CenterGameBoard(int width, int height, Engine::Int2 margin, Engine::Vec3 offset);
    void Cleanup();

    // The cell under the pointer, or (-1, -1).
    Engine::Int2 GetBoardPosition() const;
    bool GetBoardPosition(Engine::Int2& pos) const;

    bool IsSlotFree(int x, int y) const;
    void HighlightSlot(int x, int y, bool val);
    void HighlightSlot(Engine::Int2 pos, bool val) { HighlightSlot(pos.x, pos.y, val); }
    void SetSlotSpriteState(int x, int y, int index);
    void SetSlotSpriteState(Engine::Int2 pos, int index) { SetSlotSpriteState(pos.x, pos.y, index); }
    void SetSlotSpriteState(Engine::Int2 pos, const std::string& name);
    void SetSlotSpriteState(Engine::Int2 pos, const std::string& name, const Engine::Rgba& color);
    std::string GetSlotSpriteStateName(Engine::Int2 pos) const;
    // Every slot back to its normal look.
    void ClearHighlights();

    static std::string SlotName(int x, int y) { return "b" + std::to_string(x) + "x" + std::to_string(y); }

protected:
    int m_width = 0;
    int m_height = 0;

private:
    Engine::Int2 m_invalidPosition{-1, -1};
    int m_boardLayerMask = 0;
};

} // namespace Tolvane
