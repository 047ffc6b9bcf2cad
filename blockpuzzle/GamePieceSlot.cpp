/*
 * Deals a piece into one tray place and moves it through a drag. GenerateRandom and Deal both end
 * in Place, which creates the piece at tray scale and slides it to its centred rest position. A
 * press enlarges it to board scale and records a grab offset, a drag adds that offset to the
 * pointer, and ReturnToSlot shrinks the piece and slides it back.
 */
#include "blockpuzzle/GamePieceSlot.h"

#include "audio/AudioManager.h"
#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/MoveTo.h"
#include "blockpuzzle/Puzzle.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "framework/GameManager.h"

namespace Tolvane {

using Engine::Vec3;

void GamePieceSlot::Awake() {
    GameManager* manager = GameManager::Instance();
    // With no manager the mode is null and GenerateRandom deals nothing; Deal does not need it.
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
    Place(*definition, nullptr);
}

void GamePieceSlot::Deal(const GamePieceDefinition& definition, const Engine::Rgba& color) {
    // Tested before Cleanup, so a missing template leaves the current piece where it is.
    if (!pieceTemplate)
        return;
    Cleanup();
    Place(definition, &color);
}

// A null color lets the piece draw its own, from its palette or its definition.
void GamePieceSlot::Place(const GamePieceDefinition& definition, const Engine::Rgba* color) {
    Engine::SceneObject* obj = GetRuntime().Instantiate(*pieceTemplate);
    GamePiece* piece = obj->GetComponent<GamePiece>();
    if (!piece) {
        GetRuntime().Destroy(obj);
        return;
    }
    piece->SetGamePieceSlot(this);
    if (color)
        piece->Generate(definition, *color);
    else
        piece->Generate(definition);

    gamePiece = piece;
    Engine::Transform& t = obj->GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetLocalScale({pieceScale, pieceScale, 0.0f});
    t.SetLocalPosition({0.0f, -2.0f, 0.0f});
    // Generate has to run before this line: CenterGamePiece reads the piece's width and height,
    // which are 0 until then.
    obj->AddComponent<MoveTo>()->Init(CenterGamePiece(*piece), 0.5f);
}

Vec3 GamePieceSlot::CenterGamePiece(const GamePiece& piece) const {
    // Gives the centre of the piece's cell (0, 0), its origin, not the middle of the piece. With a
    // slot 4 wide, scale 0.5 and a piece 3 wide, x is -2 + 0.25 + (4 - 1.5) * 0.5 = -0.5, so the
    // blocks lie at -0.5, 0 and 0.5.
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
    // The scale changes at once; only the position is left to MoveTo.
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
    // A piece still sliding back is taken as it is: it follows the pointer from now on.
    for (MoveTo* slide : piece->GetSceneObject()->GetComponents<MoveTo>())
        GetRuntime().Destroy(slide);
    // The point of the piece under the pointer stays under it as the piece grows to board size.
    if (GameBoard* board = gameBoard.Get()) {
        const Engine::Vec2 cursor = board->CursorPosition();
        const Vec3 at = piece->GetTransform().Position();
        const float scale = piece->GetTransform().LocalScale().x;
        // The distance was measured at tray scale, so dividing by that scale converts it to board
        // scale: at 0.5, an origin 0.6 left of the cursor becomes 1.2 left. It has to be read
        // before the scale is set to 1 below. A scale of zero or less divides by 1 instead.
        m_grabOffset = (Engine::Vec2(at.x, at.y) - cursor) / (scale > 0.0f ? scale : 1.0f);
        if (Engine::Input::PointerIsFinger())
            m_grabOffset.y += touchLift;
    }
    // At scale 1 the blocks are exactly board-cell sized.
    piece->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (Puzzle* p = puzzle.Get())
        p->SetSelected(piece);
    // The hint is shown only when exactly one place is left. Counting stops at 2, so a result of 1
    // proves there is no other, and GetFirstValidPosition then returns that very place.
    if (GameBoard* board = gameBoard.Get())
        if (board->CanPlacePieceCount(*piece, 2) == 1)
            board->SetSpriteState(*piece, board->GetFirstValidPosition(*piece), 2);
}

void GamePieceSlot::OnPointerDrag() {
    GamePiece* piece = gamePiece.Get();
    GameBoard* board = gameBoard.Get();
    if (!piece || !board)
        return;
    // The piece keeps the point where it was grabbed; the cell under its cell (0, 0) is the one a
    // drop fills.
    const Engine::Vec2 at = board->CursorPosition() + m_grabOffset;
    // The depth comes from the tray place, so dragging changes only x and y relative to it.
    piece->GetTransform().SetPosition({at.x, at.y, GetTransform().Position().z});
}

} // namespace Tolvane
