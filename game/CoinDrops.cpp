/*
 * Drops pooled coins over the board when lines are cleared and shows a rising amount for each one
 * caught along the bottom of the screen. BuildCoinDrops makes the coin template, its pool bucket,
 * the spawner and the collector, then has the camera's update event keep the last two in place.
 * ConnectCoinDrops takes the returned spawner and ties it to the puzzle's cleared lines, so it
 * comes second. Coins and collector meet through trigger contacts and share one collector tag.
 */
#include "game/CoinDrops.h"

#include "blockpuzzle/Puzzle.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/SceneBuild.h"
#include "pool/Pickup.h"
#include "pool/PoolManager.h"
#include "pool/PoolSpawner.h"
#include "pool/TimedDespawn.h"
#include "widgets/PickupText.h"

#include <string>

namespace Tolvane {

using namespace Engine;

namespace {

constexpr int kCoinPool = 24;
constexpr float kCoinLifetime = 6.0f; // missed coins go back to the pool after this
constexpr int kCoinSortingOrder = 70;

// On the collector: a rising "+N" wherever a coin is picked up.
class CoinCollector : public Component {
public:
    // Colliders without a Pickup are ignored, so other bodies can cross the strip without raising
    // any text.
    void OnTriggerEnter2D(Collider2D& other) override {
        auto* pickup = other.GetSceneObject()->GetComponent<Pickup>();
        if (!pickup)
            return;
        Runtime& rt = GetRuntime();
        Runtime::BuildScope scope(rt);
        SceneObject* obj = rt.CreateObject("PickupText");
        obj->GetTransform().SetPosition(other.GetTransform().Position() + Vec3(0.0f, 0.6f, -1.0f));
        auto* mesh = obj->AddComponent<TextMesh>();
        mesh->SetFontSize(64);
        mesh->SetCharacterSize(0.6f); // world units per em: about a coin high
        mesh->SetAnchor(TextAnchor::MiddleCenter);
        mesh->SetBold(true);
        // One above the coins, 71 against 70, so the text draws over them.
        mesh->SetSortingOrder(kCoinSortingOrder + 1);
        auto* text = obj->AddComponent<PickupText>();
        text->text = "+" + std::to_string(pickup->Bank());
        text->color = "ffd75a";
        text->duration = 1.0f;
        text->startScale = 1.0f;
    }
};

// The build lambda holds its own copy of the sprite, so it doesn't depend on this function's
// parameter.
TemplateRef CoinTemplate(SpritePtr sprite) {
    return MakeTemplate(
        "Coin",
        [sprite](SceneObject& o) {
            o.GetTransform().SetLocalScale({0.7f, 0.7f, 1.0f});
            auto* renderer = o.AddComponent<SpriteRenderer>();
            renderer->SetSprite(sprite);
            renderer->SetColor({1.0f, 0.82f, 0.25f, 1.0f});
            renderer->SetSortingOrder(kCoinSortingOrder);
            o.AddComponent<Rigidbody2D>()->SetGravityScale(1.0f);
            auto* collider = o.AddComponent<CircleCollider2D>();
            collider->SetRadius(0.5f);
            collider->SetIsTrigger(true); // falls past the board and the tray
            // Must be the same tag that BuildCoinDrops sets on the collector object.
            o.AddComponent<Pickup>()->collectorTag = kCoinCollectorTag;
            o.AddComponent<PoolSystem::TimedDespawn>()->delay = kCoinLifetime;
        },
        false);
}

} // namespace

// The pool and the camera controller in s must already exist, as both are dereferenced unchecked.
PoolSystem::PoolSpawner* BuildCoinDrops(SceneBuild& s, SceneObject* parent) {
    // The tag has to be defined before SetTag uses it below; the check keeps a repeated build from
    // defining it twice.
    if (!Tags::Exists(kCoinCollectorTag))
        Tags::Define(kCoinCollectorTag);
    TemplateRef coin = CoinTemplate(s.content.sprites.circleButton);
    // Bucket and spawner are given the same template reference.
    s.pool->buckets.push_back(std::make_unique<PoolSystem::PoolBucket>("Coin", coin, kCoinPool));

    SceneObject* spawnerObj = s.rt.CreateObject("CoinSpawner", parent);
    auto* spawner = spawnerObj->AddComponent<PoolSystem::PoolSpawner>();
    spawner->templateRef = coin;
    spawner->spawnDelay = 1e9f; // coins come only with cleared lines

    SceneObject* collector = s.rt.CreateObject("CoinCollector", parent);
    collector->SetTag(kCoinCollectorTag);
    auto* box = collector->AddComponent<BoxCollider2D>();
    collector->AddComponent<CoinCollector>();

    // Over the board and along the bottom of the screen, whatever the camera fit.
    Handle<SceneObject> spawnerHandle = spawnerObj;
    Handle<SceneObject> collectorHandle = collector;
    Handle<BoxCollider2D> boxHandle = box;
    Handle<SceneObject> board = s.board;
    // Runs long after this function returns, so it captures handles by value and does nothing once
    // the spawner, collector or board is gone. For a width of 10, the spawner sits at x = 5 with a
    // range of -4 to 4, and the collector box is 10 wide.
    auto place = [=](CameraController* c) {
        if (!c || !spawnerHandle || !collectorHandle || !board)
            return;
        const float width = c->ScreenWidthInWorldUnits();
        const Vec3 boardPos = board->GetTransform().Position();
        spawnerHandle->GetTransform().SetPosition({width * 0.5f, boardPos.y + 6.0f, 0.0f});
        if (auto* sp = spawnerHandle->GetComponent<PoolSystem::PoolSpawner>()) {
            sp->spawnRangeMin = Vec3(-width * 0.4f, -4.0f, 0.0f);
            sp->spawnRangeMax = Vec3(width * 0.4f, 0.0f, 0.0f);
        }
        // Centred at 0.25 with a height of 0.5, the strip reaches from y = 0 to y = 0.5.
        collectorHandle->GetTransform().SetPosition({width * 0.5f, 0.25f, 0.0f});
        if (boxHandle)
            boxHandle->SetSize({width, 0.5f});
    };
    s.cameraController->cameraUpdateEvent.AddPersistentListener(place);
    // Places everything at once instead of waiting for the next camera update.
    place(s.cameraController);
    return spawner;
}

// Call once per puzzle and spawner: each call adds another listener, and a second would double the
// coins.
void ConnectCoinDrops(Puzzle& puzzle, Handle<PoolSystem::PoolSpawner> spawner) {
    puzzle.linesClearedEvent.AddListener([spawner](int lines) {
        PoolSystem::PoolSpawner* sp = spawner.Get();
        if (!sp)
            return;
        // Zero lines spawn nothing; two lines spawn twice kCoinsPerLine, all in the same call.
        for (int i = 0; i < lines * kCoinsPerLine; ++i)
            sp->Spawn();
    });
}

} // namespace Tolvane
