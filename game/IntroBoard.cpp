#include "game/IntroBoard.h"

#include "animation/RandomTransformAnimation.h"
#include "blockpuzzle/GameBoard.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameState.h"
#include "game/ColourMark.h"
#include "game/EquippedMusic.h"
#include "game/Palette.h"
#include "game/SceneBuild.h"
#include "pathpuzzle/IntroGameboard.h"
#include "view/SpriteBackground.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tolvane {

using namespace Engine;

namespace {

// 8 x 10 with the corners cut: the line wanders round them and its restarts skip them.
const GameBoardDefinition& IntroDefinition() {
    static const GameBoardDefinition definition = [] {
        GameBoardDefinition d;
        d.name = "intro";
        d.width = 8;
        d.height = 10;
        d.map.assign(static_cast<std::size_t>(d.width * d.height), 1);
        for (const Int2 corner : {Int2{0, 0}, Int2{7, 0}, Int2{0, 9}, Int2{7, 9}})
            d.map[static_cast<std::size_t>(corner.x + corner.y * d.width)] = 0;
        d.blockCount = d.CountBlocks();
        return d;
    }();
    return definition;
}

// The line holds still under reduced motion (switching the board off and on would build it anew).
class IntroMotion : public Component {
public:
    Handle<IntroGameboard> intro;

    void LateUpdate() override {
        if (IntroGameboard* board = intro.Get())
            board->holdStill = MotionGate::Reduced();
    }
};

// A few soft lights that drift over the intro board from cell to nearby cell, resting a moment
// between flights. Each flight is a decorative RandomTransformAnimation; this sends it on the next
// one when it lands. Under reduced motion they stay where they are. The lights' parent sits at the
// world origin, so their local positions are world positions, as the board's is.
class Fireflies : public Component {
public:
    static constexpr int kReach = 2; // cells a flight may cover in each direction

    Handle<GameBoard> board;
    const GameBoardDefinition* definition = nullptr;
    std::vector<Handle<RandomTransformAnimation>> flights;

    void OnEnable() override {
        // The intro board has just been laid out: the lights start afresh on cells of their own.
        for (const auto& flight : flights)
            if (RandomTransformAnimation* f = flight.Get()) {
                f->SetEnabled(false);
                f->GetTransform().SetLocalPosition(CellCentre(RandomCell()));
            }
    }

    void Update() override {
        const bool still = MotionGate::Reduced();
        for (const auto& flight : flights) {
            RandomTransformAnimation* f = flight.Get();
            if (!f)
                continue;
            if (still)
                f->SetEnabled(false);
            else if (!f->Enabled())
                Fly(*f);
        }
    }

private:
    Int2 RandomCell() const {
        if (!definition || definition->width <= 0 || definition->height <= 0)
            return {0, 0};
        return {Random::Range(0, definition->width), Random::Range(0, definition->height)};
    }
    Vec3 Origin() const {
        const GameBoard* b = board.Get();
        return b ? b->GetTransform().Position() : Vec3(0.0f);
    }
    Vec3 CellCentre(Int2 cell) const {
        return Origin() + Vec3(static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f);
    }
    // Three candidate landings near where the light is, on the board; a moment's rest, then the flight.
    void Fly(RandomTransformAnimation& f) {
        const Vec3 here = f.GetTransform().LocalPosition() - Origin();
        const Int2 cell{static_cast<int>(std::lround(here.x)), static_cast<int>(std::lround(here.y))};
        const int w = definition ? definition->width : 1, h = definition ? definition->height : 1;
        f.from = f.GetTransform().LocalPosition();
        f.to.resize(3);
        for (Vec3& to : f.to) {
            const Int2 next{std::clamp(cell.x + Random::Range(-kReach, kReach + 1), 0, w - 1),
                            std::clamp(cell.y + Random::Range(-kReach, kReach + 1), 0, h - 1)};
            to = CellCentre(next);
        }
        f.delay = Random::Range(0.4f, 1.6f);
        f.duration = Random::Range(1.4f, 2.6f);
        f.ResetTrigger();
        f.SetEnabled(true);
    }
};

void AddFireflies(SceneBuild& s, SceneObject* intro, const GameBoardDefinition& definition) {
    auto* flies = intro->AddComponent<Fireflies>();
    flies->board = s.board->GetComponent<GameBoard>();
    flies->definition = &definition;
    for (int i = 0; i < 3; ++i) {
        SceneObject* light = s.rt.CreateObject("Firefly", intro);
        light->GetTransform().SetLocalScale({0.7f, 0.7f, 1.0f});
        auto* renderer = light->AddComponent<SpriteRenderer>();
        renderer->SetSprite(s.content.sprites.particle);
        renderer->SetColor({1.0f, 0.93f, 0.62f, 0.7f});
        renderer->SetSortingOrder(6); // over the board and its line, under the menu
        auto* flight = light->AddComponent<RandomTransformAnimation>();
        flight->decorative = true;
        flight->SetEnabled(false); // sent off by the fireflies once the board is laid out
        flies->flights.push_back(flight);
    }
}

} // namespace

void BuildIntroBoard(SceneBuild& s, GameState* menu) {
    // Its own object, switched on once the menu has shown the board.
    SceneObject* obj = s.rt.CreateObject("IntroBoard", menu->GetSceneObject());
    obj->SetActive(false);
    auto* intro = obj->AddComponent<IntroGameboard>();
    intro->gameBoard = s.board->GetComponent<GameBoard>();
    intro->introGameBoard = &IntroDefinition();
    intro->spriteBackground =
        s.cameraController->GetSceneObject()->GetComponentInChildren<SpriteBackground>(true);
    intro->colors = PathColors();
    intro->decorative = true;
    obj->AddComponent<IntroMotion>()->intro = intro;
    AddFireflies(s, obj, IntroDefinition());
    Handle<SceneObject> handle = obj;
    menu->OnStateStart.AddPersistentListener([handle] {
        if (handle)
            handle->SetActive(true);
        // The intro board starts a random track as it wakes; the menu's music is the equipped one.
        EquippedMusic::PlayEquipped();
    });
    menu->OnStateExit.AddPersistentListener([handle] {
        if (handle)
            handle->SetActive(false);
    });
}

} // namespace Tolvane
