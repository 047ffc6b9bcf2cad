/*
 * Builds the grid of slot objects from a definition, finds the cell under the pointer or a world
 * point, and passes look changes on to single slots. GenerateBoard fills m_gameBoardSlots with one
 * handle per cell, null at holes, and the lookups by cell read that array through GetSlot. Awake
 * has to run before the pointer query, because it computes the layer mask the query filters by.
 * The slot setters go through SlotForCall, which warns about a cell outside the board, while
 * GetSlot stays silent.
 */
#include "blockpuzzle/GameBoard.h"

#include "blockpuzzle/BoardLayer.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "view/MouseUtility.h"

#include <cmath>

namespace Tolvane {

using Engine::Int2;
using Engine::Vec3;

void GameBoard::Awake() {
    m_boardLayerMask = Engine::LayerMask::GetMask({BOARD_LAYER});
    if (m_boardLayerMask == 0)
        Engine::Log::Error("GameBoard: the \"board\" layer is not defined; the pointer finds no cell", this);
}

GameBoardSlot* GameBoard::GetSlot(int x, int y) const {
    if (!Contains(x, y))
        return nullptr;
    // Contains has already ruled out negative values, which would wrap to huge numbers in size_t.
    // On a board 4 wide, cell (1, 2) is entry 1 + 2 * 4 = 9.
    const auto index =
        static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    return index < m_gameBoardSlots.size() ? m_gameBoardSlots[index].Get() : nullptr;
}

GameBoardSlot* GameBoard::SlotForCall(int x, int y, const char* operation) const {
    if (!Contains(x, y)) {
        Engine::Log::Warning(std::string(operation) + ": cell (" + std::to_string(x) + ", " +
                                 std::to_string(y) + ") is outside the " + std::to_string(m_width) + " x " +
                                 std::to_string(m_height) + " board",
                             this);
        return nullptr;
    }
    return GetSlot(x, y);
}

Engine::Vec2 GameBoard::CursorPosition() const {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return {0.0f, 0.0f};
    return MouseUtility::MousePositionOnPlaneVec2(GetTransform(), *camera);
}

void GameBoard::GenerateBoard(const GameBoardDefinition& definition, bool centerGameBoard) {
    if (centerGameBoard)
        CenterGameBoard(definition.width, definition.height, margin, Vec3(0.5f, 0.5f, 0.0f));
    // Cleanup zeroes the size and the definition pointer, so it has to run before they are set
    // below. It also removes the previous slots, so a second call replaces the board.
    Cleanup();
    // Only the address is kept: the definition has to stay alive as long as the board refers to
    // it.
    gameBoardDefinition = &definition;
    m_width = definition.width;
    m_height = definition.height;
    // Every entry starts as null, so a hole skipped by the loop reads as "no slot".
    m_gameBoardSlots.assign(static_cast<std::size_t>(m_width * m_height), nullptr);
    const int boardLayer = Engine::LayerMask::NameToLayer(BOARD_LAYER);
    Engine::Runtime& rt = GetRuntime();
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (!definition.HasBlock(x, y))
                continue;
            Engine::SceneObject* obj = rt.Instantiate(*boardTemplate);
            if (auto* sm = obj->GetComponent<SpriteStateMachine>())
                sm->SetState(0);
            obj->SetTag(BOARD_TAG);
            obj->SetName(SlotName(x, y));
            obj->SetLayer(boardLayer);
            obj->GetTransform().SetParent(&GetTransform(), true);
            // Set after parenting, so the position is relative to the board: cell (3, 1) sits at
            // local (3, 1, 0). CellAt relies on this spacing of one unit.
            obj->GetTransform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
            GameBoardSlot* slot = obj->GetComponent<GameBoardSlot>();
            if (slot) {
                slot->position = {x, y};
                slot->free = true;
            }
            m_gameBoardSlots[static_cast<std::size_t>(x + y * m_width)] = slot;
        }
    }
    // Raised last, so that listeners find the size and the slots in place.
    gameBoardGenerated.Invoke(this);
}

void GameBoard::CenterGameBoard(int width, int height, Int2 extra, Vec3 offset) {
    CameraController* cam = cameraController.Get();
    if (!cam)
        return;
    // The fit comes before the screen size is read, so that w and h describe the fitted view. The
    // extra cells widen the view only and do not enter the position below.
    cam->FitToSize(width + extra.x, height + extra.y);
    const float w = cam->ScreenWidthInWorldUnits();
    const float h = cam->ScreenHeightInWorldUnits();
    // With a view 10 units wide, a board of 8 and an offset of 0.5, x is (10 - 8) * 0.5 + 0.5 =
    // 1.5. Cell centres then run from 1.5 to 8.5 and cell edges from 1 to 9. The offset is needed
    // because a cell's position is its centre, not its corner.
    GetTransform().SetLocalPosition(
        Vec3((w - static_cast<float>(width)) * 0.5f, (h - static_cast<float>(height)) * 0.5f, 0.0f) + offset);
}

void GameBoard::Cleanup() {
    gameBoardDefinition = nullptr;
    m_width = 0;
    m_height = 0;
    for (auto& h : m_gameBoardSlots) {
        if (GameBoardSlot* slot = h.Get()) {
            // The slot destroys its held block first, while its handle to it can still be reached.
            slot->Cleanup();
            GetRuntime().Destroy(slot->GetSceneObject());
        }
    }
    m_gameBoardSlots.clear();
}

// Writes pos on both outcomes, so a caller may ignore the result and test for (-1, -1). A collider
// whose own object has no GameBoardSlot counts as a miss.
bool GameBoard::GetBoardPosition(Int2& pos) const {
    const Engine::Vec2 cursor = CursorPosition();
    if (Engine::Collider2D* hit = Engine::Physics2D::OverlapPoint(cursor, m_boardLayerMask))
        if (auto* slot = hit->GetSceneObject()->GetComponent<GameBoardSlot>()) {
            pos = slot->position;
            return true;
        }
    pos = m_invalidPosition;
    return false;
}

bool GameBoard::CellAt(Engine::Vec2 world, Int2& pos) const {
    const Vec3 origin = GetTransform().Position();
    // Adding 0.5 before floor rounds to the nearest centre: an offset of 2.4 gives cell 2, 2.6
    // gives 3. A bare cast would truncate towards zero, so -0.7 would land in cell 0 instead of
    // -1. Only the board's position is used, which presumes a board without rotation at world
    // scale 1.
    const Int2 cell{static_cast<int>(std::floor(world.x - origin.x + 0.5f)),
                    static_cast<int>(std::floor(world.y - origin.y + 0.5f))};
    // Tested here rather than through SlotForCall, so a point off the board logs no warning.
    if (cell.x < 0 || cell.y < 0 || cell.x >= m_width || cell.y >= m_height || !GetSlot(cell.x, cell.y)) {
        pos = m_invalidPosition;
        return false;
    }
    pos = cell;
    return true;
}

Int2 GameBoard::GetBoardPosition() const {
    Int2 pos;
    GetBoardPosition(pos);
    return pos;
}

bool GameBoard::IsSlotFree(int x, int y) const {
    const GameBoardSlot* slot = SlotForCall(x, y, "IsSlotFree");
    return slot && slot->free;
}

void GameBoard::HighlightSlot(int x, int y, bool val) {
    if (GameBoardSlot* slot = SlotForCall(x, y, "HighlightSlot"))
        slot->SetHighlight(val);
}

void GameBoard::SetSlotSpriteState(int x, int y, int index) {
    if (GameBoardSlot* slot = SlotForCall(x, y, "SetSlotSpriteState"))
        slot->SetState(index);
}

void GameBoard::SetSlotSpriteState(Int2 pos, const std::string& name) {
    if (GameBoardSlot* slot = SlotForCall(pos.x, pos.y, "SetSlotSpriteState"))
        slot->SetState(name);
}

void GameBoard::SetSlotSpriteState(Int2 pos, const std::string& name, const Engine::Rgba& color) {
    if (GameBoardSlot* slot = SlotForCall(pos.x, pos.y, "SetSlotSpriteState"))
        slot->SetState(name, color);
}

std::string GameBoard::GetSlotSpriteStateName(Int2 pos) const {
    const GameBoardSlot* slot = SlotForCall(pos.x, pos.y, "GetSlotSpriteStateName");
    return slot ? slot->GetStateName() : std::string();
}

// Puts sprite state 0 on each slot, so looks painted with SetSlotSpriteState are wiped too, not
// just highlights. Occupancy is untouched.
void GameBoard::ClearHighlights() {
    for (auto& h : m_gameBoardSlots)
        if (GameBoardSlot* slot = h.Get())
            slot->SetHighlight(false);
}

} // namespace Tolvane
