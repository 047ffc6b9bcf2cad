#pragma once
// A headless scene with a main camera and its CameraController, a physics world, input, and a
// GameBoard whose slot template carries real renderers, a state machine and a one-cell collider.

#include "blockpuzzle/BoardLayer.h"
#include "blockpuzzle/GameBoard.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

// The looks every test slot has: 0 normal, 1 highlight, 2 hint, then two path tiles.
inline std::vector<Tolvane::SpriteState> SlotStates() {
    auto state = [](std::string name, Engine::Rgba bg) {
        Tolvane::SpriteState s;
        s.name = std::move(name);
        s.backgroundColor = bg;
        return s;
    };
    return {state("normal", {0.2f, 0.2f, 0.2f, 1.0f}), state("highlight", {1.0f, 1.0f, 0.0f, 1.0f}),
            state("hint", {0.0f, 1.0f, 1.0f, 1.0f}), state("up-right", {0.5f, 0.5f, 0.5f, 1.0f}),
            state("vertical", {0.6f, 0.6f, 0.6f, 1.0f})};
}

inline Tolvane::GameBoardDefinition Definition(int width, int height, std::vector<std::uint8_t> map) {
    Tolvane::GameBoardDefinition d;
    d.width = width;
    d.height = height;
    d.map = std::move(map);
    d.blockCount = d.CountBlocks();
    return d;
}

inline Tolvane::GameBoardDefinition FullDefinition(int width, int height) {
    return Definition(width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 1));
}

class BoardTest : public ::testing::Test {
protected:
    Engine::Runtime rt;
    Engine::PhysicsWorld2D physics{rt};
    Engine::InputSystem input{rt};
    Engine::Camera* camera = nullptr;
    Tolvane::CameraController* cameraController = nullptr;
    Tolvane::GameBoard* board = nullptr;

    Engine::TemplateRef slotTemplate = Engine::MakeTemplate("Slot", [](Engine::SceneObject& o) {
        auto* bg = o.AddComponent<Engine::SpriteRenderer>();
        Engine::Runtime& rt = Engine::Runtime::Current();
        auto* fgObject = rt.CreateObject("foreground", &o);
        auto* fg = fgObject->AddComponent<Engine::SpriteRenderer>();
        auto* states = o.AddComponent<Tolvane::SpriteStateMachine>();
        states->foreground = fg;
        states->background = bg;
        states->states = SlotStates();
        auto* slot = o.AddComponent<Tolvane::GameBoardSlot>();
        slot->background = bg;
        o.AddComponent<Engine::BoxCollider2D>();
    });

    explicit BoardTest(int screenWidth = 540, int screenHeight = 960) {
        Tolvane::DefineBoardTagAndLayer(); // as the game does at start-up
        Engine::Screen::SetSize(screenWidth, screenHeight);
        Engine::Runtime::BuildScope scope(rt);
        auto* camObject = rt.CreateObject("Main Camera");
        camObject->SetTag("MainCamera");
        camera = camObject->AddComponent<Engine::Camera>();
        cameraController = camObject->AddComponent<Tolvane::CameraController>();
        auto* boardObject = rt.CreateObject("Board");
        board = boardObject->AddComponent<Tolvane::GameBoard>();
        board->boardTemplate = slotTemplate;
        board->cameraController = cameraController;
    }

    // Moves the pointer over a world point and lets a frame apply it.
    void PointAtWorld(Engine::Vec2 world) {
        const Engine::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        Engine::ScriptedInput::PointerMove({screen.x, screen.y});
        rt.Step(0.02f);
    }
    // The world centre of cell (x, y) of the board.
    Engine::Vec2 CellCentre(int x, int y) const {
        const Engine::Vec3 p =
            board->GetTransform().TransformPoint({static_cast<float>(x), static_cast<float>(y), 0.0f});
        return {p.x, p.y};
    }
};

} // namespace TestSupport
