// The components that spawn from the pool, hand objects back, and pick coins up.

#include "economy/BankManager.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "pool/Body2DSpawner.h"
#include "pool/Pickup.h"
#include "pool/PoolManager.h"
#include "pool/PoolSpawner.h"
#include "pool/SpawnOnCollision.h"
#include "pool/TemplateSpawner.h"
#include "pool/TimedDespawn.h"
#include "scores/PlayerStats.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Tolvane;
using namespace Tolvane::PoolSystem;
using Lines = std::vector<std::string>;

namespace {

// Tests count time in these steps, so a delay of 0.1 s spans about five frames.
constexpr float kStep = 0.02f;

// `store` comes before the scope that uses it, and `rt` before the physics world built on it, so
// that each outlives its user. The pool declares no buckets, so they appear at run time as
// templates are first used.
struct Spawners : ::testing::Test {
    PrefsStore store;
    Prefs::Scope prefs{store};
    Runtime rt;
    PhysicsWorld2D world{rt};
    TemplateRef coin = MakeTemplate("Coin", nullptr);
    PoolManager* pool = nullptr;

    Spawners() {
        Runtime::BuildScope scope(rt);
        rt.CreateObject("Stats")->AddComponent<PlayerStats>();
        rt.CreateObject("Bank")->AddComponent<BankManager>();
        pool = rt.CreateObject("Pool")->AddComponent<PoolManager>();
    }
    // Places the object before adding the component, all within one build scope. Callers set the
    // component's fields after that scope has closed, so anything done on enabling has not seen
    // those values.
    template <typename T> T* Make(const char* name, Vec3 at = Vec3(0.0f)) {
        Runtime::BuildScope scope(rt);
        SceneObject* obj = rt.CreateObject(name);
        obj->GetTransform().SetPosition(at);
        return obj->AddComponent<T>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(kStep);
    }
    // Lists the coins now handed out, in slot order, so with nothing returned in between, entry 1
    // is the second one spawned. The list is a snapshot and is built anew on each call.
    std::vector<SceneObject*> Out() {
        std::vector<SceneObject*> out;
        for (const PoolObject& o : pool->GetBucket(coin, true)->pool)
            if (o.allocated)
                out.push_back(o.sceneObject.Get());
        return out;
    }
};

} // namespace

TEST_F(Spawners, PoolSpawnerWithoutDelaySpawnsEveryFrameAtAFixedOffsetWhenTheRangeIsAPoint) {
    auto* spawner = Make<PoolSpawner>("Spawner", Vec3(3, 0, 0));
    spawner->templateRef = coin;
    // With equal ends the range leaves nothing to chance: (3, 0, 0) plus (1, 2, -1) gives (4, 2,
    // -1) for each spawn.
    spawner->spawnRangeMin = spawner->spawnRangeMax = Vec3(1, 2, -1);
    Frames(3);
    ASSERT_EQ(Out().size(), 3u);
    for (SceneObject* o : Out())
        EXPECT_EQ(o->GetTransform().Position(), Vec3(4, 2, -1));
}

TEST_F(Spawners, PoolSpawnerSpawnsItsDirectivesAtWorldPositionsWhenEnabledAndThenWaitsItsDelay) {
    auto* spawner = Make<PoolSpawner>("Spawner", Vec3(10, 0, 0));
    spawner->templateRef = coin;
    // Lies between four frames (0.08 s) and five (0.10 s), so rounding of the summed steps cannot
    // shift the result.
    spawner->spawnDelay = 0.09f;
    spawner->setAsParent = true;
    spawner->spawnOnEnable = {{Vec3(1, 1, 0)}, {Vec3(2, 2, 0)}};
    // The directives were filled in after Make returned, so the object is switched off and on to
    // enable it again with the list in place. They spawn within that call, without a frame.
    spawner->GetSceneObject()->SetActive(false);
    spawner->GetSceneObject()->SetActive(true);
    ASSERT_EQ(Out().size(), 2u);
    // The directive is a world position: under a parent at x = 10 the object must still stand at x
    // = 2, not 12.
    EXPECT_EQ(Out()[1]->GetTransform().Position(), Vec3(2, 2, 0));
    EXPECT_EQ(Out()[1]->GetTransform().Parent(), &spawner->GetTransform());
    Frames(4); // 0.08 s: below the delay
    EXPECT_EQ(Out().size(), 2u);
    Frames(1);
    EXPECT_EQ(Out().size(), 3u);
}

TEST_F(Spawners, TimedDespawnHandsAPooledObjectBackOnceItsTimeIsUp) {
    TemplateRef timed =
        MakeTemplate("Timed", [](SceneObject& o) { o.AddComponent<TimedDespawn>()->delay = 0.1f; });
    Frames(1);
    SceneObject* obj = pool->Spawn(timed);
    Frames(4);
    EXPECT_TRUE(obj->ActiveSelf());
    // Covers the fifth and sixth frames, in which the 0.1 s run out. Handing the object back twice
    // would log an error here.
    LogCapture capture;
    Frames(2);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());
    EXPECT_EQ(pool->AllocatedCount(), 0);
}

TEST_F(Spawners, TimedDespawnOnAnObjectFromOutsideThePoolReportsItEveryFrame) {
    auto* timed = Make<TimedDespawn>("Stray");
    timed->delay = 0.05f;
    LogCapture capture;
    Frames(5); // the time is up in the third frame
    // Parentheses build three copies of the text, one each for frames three, four and five. The
    // object stays active after a refused return, so it tries again every frame.
    EXPECT_EQ(capture.Texts(LogLevel::Error), (Lines(3, "Object Not Allocated: Stray")));
    EXPECT_TRUE(timed->GetSceneObject()->ActiveSelf());
}

TEST_F(Spawners, Body2DSpawnerLaunchesAlongThePlanePartOfItsForwardAxisOnly) {
    // Without gravity, the velocity read after one step comes from the launch alone.
    TemplateRef ball =
        MakeTemplate("Ball", [](SceneObject& o) { o.AddComponent<Rigidbody2D>()->SetGravityScale(0.0f); });
    struct Case {
        Vec3 euler;
        Vec2 direction;
    };
    const Case cases[] = {
        {Vec3(0, 0, 0), Vec2(0, 0)},   // forward along z: no impulse
        {Vec3(-90, 0, 0), Vec2(0, 1)}, // forward up the screen
        {Vec3(0, 90, 0), Vec2(1, 0)},  // forward to the right
    };
    for (const Case& c : cases) {
        auto* spawner = Make<Body2DSpawner>("Launcher", Vec3(1, 2, 0));
        spawner->GetTransform().SetEulerAngles(c.euler);
        spawner->templateRef = ball;
        spawner->force = 4.0f;
        // Long enough that the spawner's own timer adds no second ball during the case.
        spawner->delay = 100.0f;
        SceneObject* obj = spawner->Spawn();
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetTransform().Position(), Vec3(1, 2, 0));
        Frames(1);
        const Vec2 v = obj->GetComponent<Rigidbody2D>()->Velocity();
        const float speed = std::hypot(v.x, v.y);
        // A ball at rest has no direction, and dividing by its speed would be 0 / 0, so this case
        // checks the speed only.
        if (c.direction == Vec2(0, 0)) {
            EXPECT_NEAR(speed, 0.0f, 1e-4f);
        } else {
            EXPECT_GT(speed, 0.1f);
            EXPECT_NEAR(v.x / speed, c.direction.x, 1e-3f);
            EXPECT_NEAR(v.y / speed, c.direction.y, 1e-3f);
        }
        // Keeps this case's launcher from running on in the later ones.
        spawner->GetSceneObject()->SetActive(false);
    }
}

TEST_F(Spawners, SpawnOnCollisionPlacesTheObjectHereOnlyWhenAsked) {
    Frames(1);
    // Leaves a returned coin at (5, 5, 0). The next spawn reuses it, so its position tells whether
    // the spawner moved it.
    SceneObject* earlier = pool->Spawn(coin, Vec3(5, 5, 0));
    pool->Despawn(earlier, 0.0f);
    // False has to come first: the true case moves the coin to (-1, 0, 0), and the old position
    // would be gone.
    for (bool relative : {false, true}) {
        auto* s = Make<SpawnOnCollision>("Bumper", Vec3(-1, 0, 0));
        s->templateRef = coin;
        s->setRelativePosition = relative;
        s->OnCollisionEnter2D(Collision2D{});
        ASSERT_EQ(Out().size(), 1u);
        EXPECT_EQ(Out()[0]->GetTransform().Position(), relative ? Vec3(-1, 0, 0) : Vec3(5, 5, 0));
        // Frees the coin so that the next round reuses it and again finds exactly one handed out.
        pool->Despawn(Out()[0], 0.0f);
    }
}

TEST_F(Spawners, PickupPaysTenCountsOneCoinShowsItsEffectAndWaitsForAReset) {
    BankManager::SetBank(5);
    TemplateRef sparkle = MakeTemplate("Sparkle", nullptr);
    auto* pickup = Make<Pickup>("Pickup", Vec3(2, 3, 0));
    pickup->pickupEffect = sparkle;
    Frames(1);
    EXPECT_EQ(pickup->Bank(), 10);
    pickup->Collect();
    EXPECT_EQ(BankManager::Bank(), 15);
    // The coin count goes up by one per pickup and is kept apart from the bank, which goes up by
    // ten (5 + 10 = 15).
    EXPECT_EQ(Prefs::GetInt(Pickup::COINS_KEY, 0), 1);
    EXPECT_FALSE(pickup->GetSceneObject()->ActiveSelf());
    SceneObject* fx = pool->GetBucket(sparkle, false)->pool.at(0).sceneObject.Get();
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_EQ(fx->GetTransform().Position(), Vec3(2, 3, 0));

    pickup->Collect(); // collected already: nothing more
    EXPECT_EQ(BankManager::Bank(), 15);
    Frames(101); // 2.02 s
    EXPECT_FALSE(fx->ActiveSelf());

    // Works although collecting has switched the object off, and makes it collectable again: 15 +
    // 10 = 25.
    pickup->ResetTrigger();
    EXPECT_TRUE(pickup->GetSceneObject()->ActiveSelf());
    pickup->Collect();
    EXPECT_EQ(BankManager::Bank(), 25);
    EXPECT_EQ(Prefs::GetInt(Pickup::COINS_KEY, 0), 2);
}

TEST_F(Spawners, TemplateSpawnerInstantiatesUnderItselfAfterItsDelay) {
    auto* spawner = Make<TemplateSpawner>("Spawner", Vec3(1, 1, 0));
    spawner->templateRef = coin;
    spawner->delay = 0.1f;
    // Four frames make 0.08 s, short of the delay, and the two after them reach 0.12 s. The result
    // is counted as children because the object is placed under the spawner.
    Frames(4);
    EXPECT_EQ(spawner->GetTransform().ChildCount(), 0);
    Frames(2);
    ASSERT_EQ(spawner->GetTransform().ChildCount(), 1);
    EXPECT_EQ(spawner->GetTransform().GetChild(0)->Position(), Vec3(1, 1, 0));
}

TEST_F(Spawners, APooledPickupWithACollectorTagIsCollectedOnlyByThatTagAndGoesBackToThePool) {
    Tags::Define("collector");
    TemplateRef coinWithPickup = MakeTemplate(
        "CoinPickup", [](SceneObject& o) { o.AddComponent<Pickup>()->collectorTag = "collector"; });
    SceneObject* wall = Make<BoxCollider2D>("Wall")->GetSceneObject();
    SceneObject* collector = Make<BoxCollider2D>("Collector")->GetSceneObject();
    collector->SetTag("collector");
    Frames(1);
    SceneObject* obj = pool->Spawn(coinWithPickup);
    auto* pickup = obj->GetComponent<Pickup>();
    // The handler is called directly, so no physics contact is needed. The wall lacks the
    // collector tag and must neither pay nor use up the pickup.
    pickup->OnTriggerEnter2D(*wall->GetComponent<BoxCollider2D>());
    EXPECT_EQ(BankManager::Bank(), 0);
    EXPECT_TRUE(obj->ActiveSelf());
    pickup->OnTriggerEnter2D(*collector->GetComponent<BoxCollider2D>());
    EXPECT_EQ(BankManager::Bank(), 10);
    EXPECT_FALSE(obj->ActiveSelf());
    // Being inactive is not enough, since a pickup outside the pool ends that way too. The count
    // and the reuse below show that this one was really returned.
    EXPECT_EQ(pool->AllocatedCount(), 0);
    EXPECT_EQ(pool->Spawn(coinWithPickup), obj); // reused
}
