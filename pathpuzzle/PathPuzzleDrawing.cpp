// Drawing the path: pointer and direction input, the path rules, the win test and the connection
// tile of every path cell.
#include "pathpuzzle/PathPuzzle.h"

#include "pathpuzzle/PathTiles.h"
#include "view/MouseManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Tolvane {

using Engine::Int2;

void PathPuzzle::OnEnable() {
    if (MouseManager* mouse = MouseManager::Instance()) {
        mouse->mouseUpEvent.AddListener(this, &PathPuzzle::MouseUp);
        mouse->mouseDownEvent.AddListener(this, &PathPuzzle::MouseDown);
        mouse->mouseMoveEvent.AddListener(this, &PathPuzzle::MouseMove);
    }
}

void PathPuzzle::OnDisable() {
    if (MouseManager* mouse = MouseManager::Instance()) {
        mouse->mouseUpEvent.RemoveListener(this, &PathPuzzle::MouseUp);
        mouse->mouseDownEvent.RemoveListener(this, &PathPuzzle::MouseDown);
        mouse->mouseMoveEvent.RemoveListener(this, &PathPuzzle::MouseMove);
    }
    // The release may come while nothing listens; a held press would then draw on hover later.
    m_mouseDown = false;
    if (gameBoard)
        gameBoard->ClearHighlights();
}

void PathPuzzle::MouseDown(int /*button*/) {
    if (m_gameComplete || !gameBoard)
        return;
    Int2 pos;
    if (!gameBoard->GetBoardPosition(pos))
        return;
    m_mouseDown = true;
    m_lastPointer = gameBoard->CursorPosition();
    Follow(pos);
}

void PathPuzzle::MouseUp(int /*button*/) {
    m_mouseDown = false;
}

void PathPuzzle::MouseMove(Engine::Vec3 /*position*/) {
    if (!m_mouseDown || m_gameComplete || !gameBoard)
        return;
    const Engine::Vec2 pointer = gameBoard->CursorPosition();
    const Engine::Vec2 from = m_lastPointer;
    m_lastPointer = pointer;
    Int2 pos;
    if (!gameBoard->GetBoardPosition(pos) || pos == m_current)
        return;
    // A flick that crossed several cells in one frame takes each crossed cell in order, as if the
    // pointer had been seen on it; samples a quarter cell apart meet every cell on the way.
    const Engine::Vec2 delta = pointer - from;
    const float length = std::max(std::abs(delta.x), std::abs(delta.y));
    const int samples = static_cast<int>(std::ceil(length * 4.0f));
    Int2 seen = m_current;
    for (int i = 1; i < samples && !m_gameComplete; ++i) {
        Int2 cell;
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        if (!gameBoard->CellAt(from + delta * t, cell) || cell == seen || cell == pos)
            continue;
        seen = cell;
        if (cell != m_current)
            Follow(cell);
    }
    if (!m_gameComplete && pos != m_current)
        Follow(pos);
}

void PathPuzzle::RepaintPath() {
    UpdateTextures();
}

void PathPuzzle::ResetPath() {
    if (m_gameComplete || m_selected.empty())
        return;
    resetCurrent(m_selected.front());
}

void PathPuzzle::MoveLeft() {
    Move(m_current + Int2(-1, 0));
}
void PathPuzzle::MoveRight() {
    Move(m_current + Int2(1, 0));
}
void PathPuzzle::MoveUp() {
    Move(m_current + Int2(0, 1));
}
void PathPuzzle::MoveDown() {
    Move(m_current + Int2(0, -1));
}

void PathPuzzle::Move(Int2 pos) {
    if (m_gameComplete)
        return;
    Follow(pos);
}

void PathPuzzle::Follow(Int2 pos) {
    if (OnPath(pos))
        resetCurrent(pos);
    else
        SelectBlock(pos);
}

bool PathPuzzle::OnPath(Int2 pos) const {
    return std::find(m_selected.begin(), m_selected.end(), pos) != m_selected.end();
}

void PathPuzzle::SelectBlock(Int2 pos) {
    if (!validatePosition(pos) || !m_currentLevel.HasBlock(pos))
        return;
    m_current = pos;
    m_selected.push_back(pos);
    UpdateTextures();
    if (CheckWinCondition())
        AdvanceLevel();
}

bool PathPuzzle::validatePosition(Int2 pos) const {
    const int dx = std::abs(pos.x - m_current.x);
    const int dy = std::abs(pos.y - m_current.y);
    return dx <= 1 && dy <= 1 && dx + dy < 2;
}

void PathPuzzle::resetCurrent(Int2 pos) {
    if (gameBoard)
        gameBoard->ClearHighlights();
    // Keeping the prefix in place is the same as copying it out, without allocating.
    const auto found = std::find(m_selected.begin(), m_selected.end(), pos);
    if (found != m_selected.end()) {
        m_selected.erase(found + 1, m_selected.end());
        m_current = pos;
    }
    UpdateTextures();
}

bool PathPuzzle::CheckWinCondition() const {
    return static_cast<int>(m_selected.size()) == m_currentLevel.blockCount;
}

void PathPuzzle::UpdateTexture(int index) {
    GameBoard* board = gameBoard.Get();
    if (!board)
        return;
    const Int2 p = m_selected[static_cast<std::size_t>(index)];
    // The board may have been regenerated under the path (another puzzle shares it): paint only
    // cells that still carry a slot.
    if (p.x < 0 || p.x >= board->Width() || p.y < 0 || p.y >= board->Height() || !board->GetSlot(p.x, p.y))
        return;

    const std::string* tile = PathTileName(m_selected, index);
    if (tile)
        board->SetSlotSpriteState(p, *tile, m_color);
}

void PathPuzzle::UpdateTextures() {
    for (int i = 0; i < static_cast<int>(m_selected.size()); ++i)
        UpdateTexture(i);
}

} // namespace Tolvane
