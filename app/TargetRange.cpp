#include "app/TargetRange.h"

#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "pool/DespawnOnCollision.h"
#include "pool/NotifyOnCollision.h"
#include "pool/PoolManager.h"
#include "pool/PoolSpawner.h"
#include "pool/SpawnOnCollision.h"
#include "pool/TemplateSpawner.h"
#include "pool/TimedDespawn.h"

#include <glm/geometric.hpp>

#include <cstdio>
#include <memory>

using namespace Engine;

namespace Tolvane {

namespace {

constexpr float kRespawnSeconds = 1.0f; // a hit target comes back after this
constexpr float kSparkSeconds = 2.5f;   // how long a spark rises before it goes back
constexpr Vec3 kTargetSize{1.0f, 1.0f, 0.3f};

// Says when its pooled object comes out of the pool (and where) and when it goes back, so the
// printed run shows the pool at work. Objects still out when the scene ends say nothing.
struct PoolNotice : Component {
    bool pending = false;

    void OnEnable() override { pending = true; }
    void Update() override {
        if (!pending)
            return;
        pending = false; // a spawner places the object after enabling it: report the placed position
        const Vec3 p = GetTransform().Position();
        std::printf("[%6.2fs] '%s' out of the pool at (%.2f, %.2f, %.2f)\n", GetRuntime().TimeSinceStart(),
                    Name().c_str(), p.x, p.y, p.z);
    }
    void OnDisable() override {
        PoolSystem::PoolManager* pool = PoolSystem::PoolManager::Instance();
        if (pool && !pool->IsAllocated(GetSceneObject()))
            std::printf("[%6.2fs] '%s' back in the pool\n", GetRuntime().TimeSinceStart(), Name().c_str());
    }
};

// A spark drifts up and turns while it is out.
struct Rise : Component {
    void Update() override {
        const float dt = GetRuntime().DeltaTime();
        GetTransform().Translate({0.0f, 0.6f * dt, 0.0f});
        GetTransform().Rotate({0.0f, 180.0f * dt, 0.0f});
    }
};

// Owns the templates and brings targets up: each time through a fresh TemplateSpawner whose
// stand takes the target from the pool at the range's position.
struct TargetRange : Component {
    TemplateRef stand;
    Handle<SceneObject> respawn;

    void BringTarget(float delay) {
        Runtime& rt = GetRuntime();
        Runtime::BuildScope scope(rt);
        if (respawn)
            rt.Destroy(respawn.Get()); // its target is long up; the target itself is not its child
        SceneObject* obj = rt.CreateObject("target respawn", GetSceneObject());
        obj->GetTransform().SetPosition(GetTransform().Position());
        auto* spawner = obj->AddComponent<TemplateSpawner>();
        spawner->templateRef = stand;
        spawner->delay = delay;
        respawn = obj;
    }

    void Hit(const SceneObject& target, const Collision& c) {
        const Vec3 p = c.contactCount > 0 ? c.contacts[0].point : target.GetTransform().Position();
        std::printf("[%6.2fs] '%s' hit by '%s' at (%.2f, %.2f, %.2f), %.2f m/s\n",
                    GetRuntime().TimeSinceStart(), target.Name().c_str(),
                    c.collider ? c.collider->Name().c_str() : "?", p.x, p.y, p.z,
                    glm::length(c.relativeVelocity));
        BringTarget(kRespawnSeconds);
    }
};

MeshRenderer* AddMesh(SceneObject& obj, MeshPtr mesh) {
    auto* r = obj.AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    return r;
}

TemplateRef SparkTemplate() {
    return MakeTemplate(
        "Spark",
        [](SceneObject& o) {
            AddMesh(o, MeshBuilders::Gem(0.35f, 0.7f, 6, {1.0f, 0.35f, 0.9f, 1.0f}));
            o.AddComponent<Rise>();
            o.AddComponent<PoolSystem::TimedDespawn>()->delay = kSparkSeconds;
            o.AddComponent<PoolNotice>();
        },
        false);
}

// A hit target tells the range, leaves a spark where it stood and hands itself back to the pool
// (last, since the object's later components hear nothing once it is inactive).
TemplateRef TargetTemplate(Handle<TargetRange> range, TemplateRef spark) {
    return MakeTemplate(
        "Target",
        [range, spark](SceneObject& o) {
            AddMesh(o, MeshBuilders::BevelledBox(kTargetSize, 0.1f, {0.95f, 0.2f, 0.25f, 1.0f}));
            o.AddComponent<BoxCollider>()->SetSize(kTargetSize);
            o.AddComponent<PoolNotice>();
            Handle<SceneObject> self = &o;
            o.AddComponent<NotifyOnCollision>()->onCollisionEvent.AddListener(
                [range, self](const Collision& c) {
                    if (TargetRange* r = range.Get(); r && self)
                        r->Hit(*self, c);
                });
            auto* burst = o.AddComponent<PoolSystem::SpawnOnCollision>();
            burst->templateRef = spark;
            burst->setRelativePosition = true;
            o.AddComponent<PoolSystem::DespawnOnCollision>();
        },
        false);
}

TemplateRef StandTemplate(TemplateRef target, const Vec3& position) {
    return MakeTemplate("target stand", [target, position](SceneObject& o) {
        auto* spawner = o.AddComponent<PoolSystem::PoolSpawner>();
        spawner->templateRef = target;
        spawner->spawnDelay = 1e9f; // only the target of its directive
        spawner->spawnOnEnable = {PoolSystem::SpawnDirective{position}};
    });
}

} // namespace

void BuildTargetRange(Runtime& r, const Vec3& position, float firstDelay) {
    auto* pool = r.CreateObject("pool")->AddComponent<PoolSystem::PoolManager>();
    auto* rangeObj = r.CreateObject("target range");
    rangeObj->GetTransform().SetPosition(position);
    auto* range = rangeObj->AddComponent<TargetRange>();

    TemplateRef spark = SparkTemplate();
    TemplateRef target = TargetTemplate(range, spark);
    pool->buckets.push_back(std::make_unique<PoolSystem::PoolBucket>("Spark", spark, 3));
    pool->buckets.push_back(std::make_unique<PoolSystem::PoolBucket>("Target", target, 1));
    range->stand = StandTemplate(target, position);
    range->BringTarget(firstDelay);
}

} // namespace Tolvane
