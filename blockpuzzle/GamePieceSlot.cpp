#include "blockpuzzle/GamePieceSlot.h"

#include "audio/AudioManager.h"
#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/MoveTo.h"
#include "blockpuzzle/Puzzle.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "framework/GameManager.h"

namespace Tolvane {

using Engine::Vec3;

void GamePieceSlot::Awake() {
    GameManager* manager = GameManager::Instance();
    m_gameMode = manager ? manager->Mode() : nullptr;
}

void GamePieceSlot::GenerateRandom() {
    if (!Empty())
        return;
    if (!m_gameMode || m_gameMode->gamePieceDefinitions.empty() || !pieceTemplate)
        return;
    const auto& definitions = m_gameMode->gamePieceDefinitions;
    const int index = Engine::Random::Range(0, static_cast<int>(definitions.size()));
    const GamePieceDefinition* definition = definitions[static_cast<std::size_t>(index)];
    if (!definition)
        return;

    Engine::SceneObject* obj = GetRuntime().Instantiate(*pieceTemplate);
    GamePiece* piece = obj->GetComponent<GamePiece>();
    if (!piece) {
        GetRuntime().Destroy(obj);
        return;
    }
    piece->SetGamePieceSlot(this);
    piece->Generate(*definition);

    gamePiece = piece;
    Engine::Transform& t = obj->GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetLocalScale({pieceScale, pieceScale, 0.0f});
    t.SetLocalPosition({0.0f, -2.0f, 0.0f});
    obj->AddComponent<MoveTo>()->Init(CenterGamePiece(*piece), 0.5f);
}

Vec3 GamePieceSlot::CenterGamePiece(const GamePiece& piece) const {
    const float x = -slotSize.x * 0.5f + pieceScale * 0.5f +
                    (slotSize.x - static_cast<float>(piece.Width()) * pieceScale) * 0.5f;
    const float y = -slotSize.y * 0.5f + pieceScale * 0.5f +
                    (slotSize.y - static_cast<float>(piece.Height()) * pieceScale) * 0.5f;
    return {x, y, 0.0f};
}

void GamePieceSlot::ReturnToSlot() {
    GamePiece* piece = gamePiece.Get();
    if (!piece)
        return;
    const Vec3 rest = CenterGamePiece(*piece);
    piece->GetTransform().SetLocalScale({pieceScale, pieceScale, 0.0f});
    piece->GetSceneObject()->AddComponent<MoveTo>()->Init(rest, 0.25f);
}

void GamePieceSlot::Cleanup() {
    if (GamePiece* piece = gamePiece.Get())
        GetRuntime().Destroy(piece->GetSceneObject());
    gamePiece = nullptr;
}

void GamePieceSlot::OnPointerDown() {
    GamePiece* piece = gamePiece.Get();
    if (!piece)
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->play("pickup");
    // At scale 1 the blocks are exactly board-cell sized.
    piece->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (Puzzle* p = puzzle.Get())
        p->SetSelected(piece);
    if (GameBoard* board = gameBoard.Get())
        if (board->CanPlacePieceCount(*piece, 2) == 1)
            board->SetSpriteState(*piece, board->GetFirstValidPosition(*piece), 2);
}

void GamePieceSlot::OnPointerDrag() {
    GamePiece* piece = gamePiece.Get();
    GameBoard* board = gameBoard.Get();
    if (!piece || !board)
        return;
    // No grab offset: the piece's cell (0, 0) follows the pointer and is the cell a drop fills.
    const Engine::Vec2 cursor = board->CursorPosition();
    piece->GetTransform().SetPosition({cursor.x, cursor.y, GetTransform().Position().z});
}

} // namespace Tolvane
