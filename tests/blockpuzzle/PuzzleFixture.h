#pragma once
// A whole block-puzzle scene for the controller: the board with its camera and physics, the
// services the game reaches through Instance (pointer, stats, score, audio, pool, panels, game
// mode) and a tray of three places below the board, each dealing one fixed kind of piece. Input is
// scripted pointer events through the real input path.
//
// The audio service has no clips, so every effect it is asked for is logged as
// "NO AUDIO WITH ID: <id>": the log is the exact trace of the sounds played.

#include "animation/DelayedMoveToTransform.h"
#include "audio/AudioManager.h"
#include "blockpuzzle/GamePieceSlot.h"
#include "blockpuzzle/Puzzle.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "framework/GameManager.h"
#include "framework/PanelManager.h"
#include "pool/PoolManager.h"
#include "scores/PlayerStats.h"
#include "scores/ScoreManager.h"
#include "tests/blockpuzzle/PieceFixture.h"
#include "view/MouseManager.h"

#include <array>
#include <string>
#include <vector>

namespace TestSupport {

// Outlives the runtime of the scene, whose teardown still runs component callbacks.
struct PrefsInMemory {
    Engine::PrefsStore store;
    Engine::Prefs::Scope prefs{store};
};

class PuzzleTest : protected PrefsInMemory, public PieceTest {
protected:
    static constexpr int kPlaces = 3;
    static constexpr const char* kSoundPrefix = "NO AUDIO WITH ID: ";

    Engine::LogCapture log;
    Tolvane::GameBoardDefinition boardDefinition;
    // One mode per tray place, so each place always deals the same piece.
    std::array<Tolvane::GameMode, kPlaces> modes;
    Tolvane::GameManager* gameManager = nullptr;
    Tolvane::MouseManager* mouse = nullptr;
    Tolvane::PlayerStats* stats = nullptr;
    Tolvane::ScoreManager* scores = nullptr;
    Tolvane::PoolSystem::PoolManager* pool = nullptr;
    Tolvane::PanelManager* panels = nullptr;
    Engine::SceneObject* gameoverPanel = nullptr;
    Engine::SceneObject* otherPanel = nullptr;
    Engine::SceneObject* pointsWidget = nullptr;
    Engine::SceneObject* fireEffect = nullptr;
    Engine::SceneObject* particleTarget = nullptr;
    std::array<Tolvane::GamePieceSlot*, kPlaces> places{};
    Tolvane::Puzzle* puzzle = nullptr;

    Engine::TemplateRef particleTemplate = Engine::MakeTemplate("ScoreParticle", [](Engine::SceneObject& o) {
        o.AddComponent<Engine::SpriteRenderer>();
        o.AddComponent<Engine::Rigidbody2D>();
        auto* move = o.AddComponent<Tolvane::DelayedMoveToTransform>();
        move->speed = 0.25f;
        move->delay = 0.5f;
    });

    explicit PuzzleTest(int boardWidth = 8, int boardHeight = 8)
        : boardDefinition(FullDefinition(boardWidth, boardHeight)) {}

    // Builds the scene; place i deals pieces[i] (a null entry leaves that place without pieces).
    void Build(std::array<const Tolvane::GamePieceDefinition*, kPlaces> pieces) {
        Engine::Random::InitState(7);
        {
            Engine::Runtime::BuildScope scope(rt);
            Engine::SceneObject* services = rt.CreateObject("Services");
            gameManager = services->AddComponent<Tolvane::GameManager>();
            mouse = services->AddComponent<Tolvane::MouseManager>();
            stats = services->AddComponent<Tolvane::PlayerStats>();
            pool = services->AddComponent<Tolvane::PoolSystem::PoolManager>();
            services->AddComponent<Tolvane::AudioManager>();
            scores = services->AddComponent<Tolvane::ScoreManager>();
            panels = services->AddComponent<Tolvane::PanelManager>();
            gameoverPanel = rt.CreateObject("gameover");
            otherPanel = rt.CreateObject("ingame");
            panels->panels = {otherPanel, gameoverPanel};
            pointsWidget = rt.CreateObject("CurrentPoints");
            pointsWidget->SetActive(false);
            fireEffect = rt.CreateObject("OnFire");
            fireEffect->SetActive(false);
            particleTarget = rt.CreateObject("ScoreLabel");
            for (std::size_t i = 0; i < modes.size(); ++i) {
                modes[i].name = "mode" + std::to_string(i);
                if (pieces[i])
                    modes[i].gamePieceDefinitions = {pieces[i]};
                gameManager->gameModes.push_back(&modes[i]);
            }
        }
        otherPanel->SetActive(true);
        gameoverPanel->SetActive(false);
        board->GenerateBoard(boardDefinition, true);
        particleTarget->GetTransform().SetPosition(WorldAt(0.0f, static_cast<float>(board->Height()) + 1.0f));
        for (int i = 0; i < kPlaces; ++i) {
            // A place reads the chosen mode once, when it is created.
            gameManager->SetMode(&modes[static_cast<std::size_t>(i)]);
            Engine::Runtime::BuildScope scope(rt);
            Engine::SceneObject* obj = rt.CreateObject("Place" + std::to_string(i));
            obj->GetTransform().SetPosition(PlaceCentre(i));
            obj->AddComponent<Engine::BoxCollider2D>()->SetSize({2.4f, 2.4f});
            auto* place = obj->AddComponent<Tolvane::GamePieceSlot>();
            place->gameBoard = board;
            place->pieceTemplate = pieceTemplate;
            place->slotSize = {2.4f, 2.4f};
            places[static_cast<std::size_t>(i)] = place;
        }
        Engine::Runtime::BuildScope scope(rt);
        puzzle = rt.CreateObject("Puzzle")->AddComponent<Tolvane::Puzzle>();
        puzzle->gameBoard = board;
        for (auto* place : places) {
            place->puzzle = puzzle;
            puzzle->gamePieceSlots.emplace_back(place);
        }
        puzzle->currentPointsWidget = pointsWidget;
        puzzle->particleTarget = particleTarget;
        puzzle->particleTemplate = particleTemplate;
        puzzle->onFireEffect = fireEffect;
    }

    // A point given in board cells (cell centres are whole numbers) in world units.
    Engine::Vec3 WorldAt(float x, float y) const {
        return board->GetTransform().TransformPoint({x, y, 0.0f});
    }
    Engine::Vec3 PlaceCentre(int i) const { return WorldAt(1.0f + 3.0f * static_cast<float>(i), -2.5f); }
    Engine::Vec2 Screen(const Engine::Vec3& world) const {
        const Engine::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Frame(float dt = 0.05f) { rt.Step(dt); }

    // Picks up the piece of a tray place (one frame), pressing the place's centre. The piece keeps
    // the point where it was grabbed: `grab` is where its cell (0, 0) sits from the pointer then.
    void Press(int place) {
        grab = {0.0f, 0.0f, 0.0f};
        if (const Tolvane::GamePiece* piece = PieceAt(place)) {
            const float scale = piece->GetTransform().LocalScale().x;
            grab = (piece->GetTransform().Position() - PlaceCentre(place)) / (scale > 0.0f ? scale : 1.0f);
            grab.z = 0.0f;
        }
        Engine::ScriptedInput::PointerDown(Screen(PlaceCentre(place)));
        Frame();
    }
    // Drags the held piece with its cell (0, 0) over a board cell (one frame).
    void MoveTo(Engine::Int2 cell) {
        MoveToWorld(WorldAt(static_cast<float>(cell.x), static_cast<float>(cell.y)));
    }
    // Drags the held piece with its cell (0, 0) to a world point (one frame).
    void MoveToWorld(const Engine::Vec3& world) {
        Engine::ScriptedInput::PointerMove(Screen(world - grab));
        Frame();
    }
    Engine::Vec3 grab{0.0f};
    // Lets go where the pointer is (one frame).
    void Release() {
        Engine::ScriptedInput::PointerUp();
        Frame();
    }
    // The whole gesture: pick up, drag over the cell, let go.
    void DropOn(int place, Engine::Int2 cell) {
        Press(place);
        MoveTo(cell);
        Release();
    }

    Tolvane::GamePiece* PieceAt(int place) const {
        return places[static_cast<std::size_t>(place)]->gamePiece.Get();
    }
    int Score() const { return Engine::Prefs::GetInt("score", -1); }
    // The ids of the sounds asked for since the last call.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        const auto& entries = log.Entries();
        for (; m_soundCursor < entries.size(); ++m_soundCursor) {
            const std::string& text = entries[m_soundCursor].text;
            if (text.rfind(kSoundPrefix, 0) == 0)
                out.push_back(text.substr(std::string(kSoundPrefix).size()));
        }
        return out;
    }
    // Every error logged so far, sounds aside.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.level == Engine::LogLevel::Error && e.text.rfind(kSoundPrefix, 0) != 0)
                out.push_back(e.text);
        return out;
    }
    // The look of every cell as one character per cell, top row first: '.' normal, 'H' highlight,
    // '2' hint, '?' anything else.
    std::vector<std::string> Looks() const {
        std::vector<std::string> rows;
        for (int y = board->Height() - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < board->Width(); ++x) {
                const std::string name = board->GetSlotSpriteStateName({x, y});
                row += name == "normal" ? '.' : name == "highlight" ? 'H' : name == "hint" ? '2' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

private:
    std::size_t m_soundCursor = 0;
};

} // namespace TestSupport
