/*
 * Runs a short self-moving line over a generated board as a background animation. Enabling builds
 * the board, seeds the line with one random cell and paints it; after that Update gathers time
 * and, once per step, moves the line, clears the board's highlights and repaints. The list of
 * selected cells, tail first, is the state these steps share: Move and ResetPos change it, and the
 * texture methods only read it.
 */
#include "pathpuzzle/IntroGameboard.h"

#include "animation/AnimationStep.h"
#include "audio/AudioManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "pathpuzzle/PathTiles.h"

#include <algorithm>

namespace Tolvane {

using Engine::Int2;

void IntroGameboard::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayRandomMusic();
    // The board must exist before UpdateTextures below, which skips cells that have no slot.
    if (GameBoard* board = gameBoard.Get(); board && introGameBoard)
        board->GenerateBoard(*introGameBoard, true);
    m_dt = 0.0f;
    ResetPos();
    UpdateTextures();
    if (SpriteBackground* background = spriteBackground.Get())
        background->SetRandomBackground(true);
}

void IntroGameboard::Update() {
    if (holdStill)
        return;
    Engine::Runtime& rt = GetRuntime();
    // As decoration the line crawls on the runtime's shared beat and rests with it.
    float dt = 0.0f;
    if (!AnimationStep(*this, decorative, dt))
        return;
    m_dt += dt;
    if (m_dt <= kStepSeconds) {
        // Dividing by the time scale turns scaled time into real time: with 0.04 s gathered at
        // scale 0.5, the wake comes in 0.12 s. A scale of zero asks for no wake.
        if (!decorative &&
            rt.TimeScale() > 0.0f) // a loop that sleeps while nothing moves wakes for the next step
            rt.RequestWakeIn((kStepSeconds - m_dt) / rt.TimeScale());
        return;
    }
    m_dt = 0.0f;
    Move();
    // Only cells still in the line are repainted, so the clear has to come after the move and
    // before the repaint.
    if (GameBoard* board = gameBoard.Get())
        board->ClearHighlights();
    UpdateTextures();
}

void IntroGameboard::ResetPos() {
    if (!colors.empty()) {
        m_start = colors[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(colors.size())))];
        m_end = {m_start.r, m_start.g, m_start.b, 0.15f};
    }
    m_selected.clear();
    const GameBoardDefinition* def = introGameBoard;
    if (!def || def->width <= 0 || def->height <= 0)
        return;
    // Draw again when a hole comes up; a board without cells gives up after a bounded number of draws.
    const int draws = def->width * def->height * 8;
    Int2 pos{Engine::Random::Range(0, def->width), Engine::Random::Range(0, def->height)};
    // The draw above counts as the first, so a 3 x 4 board gets at most 96; the last one is kept
    // even if it is a hole.
    for (int i = 1; i < draws && !def->HasBlock(pos); ++i)
        pos = {Engine::Random::Range(0, def->width), Engine::Random::Range(0, def->height)};
    m_pos = pos;
    m_selected.push_back(m_pos);
}

void IntroGameboard::Move() {
    const GameBoardDefinition* def = introGameBoard;
    if (!def)
        return;
    Int2 candidates[4];
    int count = 0;
    for (const Int2 d : {Int2{-1, 0}, Int2{1, 0}, Int2{0, 1}, Int2{0, -1}}) {
        const Int2 n = m_pos + d;
        // The tail still blocks here although it may be dropped below, so a full 2 x 2 board
        // leaves the head stuck.
        if (def->HasBlock(n) && std::find(m_selected.begin(), m_selected.end(), n) == m_selected.end())
            candidates[count++] = n;
    }
    if (count == 0) {
        ResetPos();
        return;
    }
    m_pos = count == 1 ? candidates[0] : candidates[Engine::Random::Range(0, count)];
    m_selected.push_back(m_pos);
    if (static_cast<int>(m_selected.size()) > kMaxLength)
        m_selected.erase(m_selected.begin());
}

void IntroGameboard::UpdateTextures() {
    for (int i = 0; i < static_cast<int>(m_selected.size()); ++i)
        UpdateTexture(i);
}

void IntroGameboard::UpdateTexture(int index) {
    GameBoard* board = gameBoard.Get();
    if (!board)
        return;
    const Int2 p = m_selected[static_cast<std::size_t>(index)];
    if (p.x < 0 || p.x >= board->Width() || p.y < 0 || p.y >= board->Height() || !board->GetSlot(p.x, p.y))
        return;
    // The blend depends on the index from the tail: 0 gives alpha 0.15, and index 3 gives about
    // 0.79 for an opaque colour. A line of one cell is therefore painted at its faintest.
    const Engine::Rgba color = Engine::LerpV(m_end, m_start, static_cast<float>(index) * 0.25f);
    if (const std::string* tile = PathTileName(m_selected, index))
        board->SetSlotSpriteState(p, *tile, color);
}

} // namespace Tolvane
