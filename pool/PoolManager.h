#pragma once
// PoolManager: pools of ready-made scene objects, one bucket per object template, so short-lived
// objects are activated and deactivated instead of instantiated and destroyed.

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Types.h"
#include "framework/Manager.h"
#include "pool/PoolBucket.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tolvane::PoolSystem {

class PoolManager : public Manager<PoolManager> {
public:
    std::vector<Engine::TemplateRef> preGenerateTemplates;
    int count = 0;
    bool setAsParent = false;
    std::vector<std::unique_ptr<PoolBucket>> buckets;

    void Start() override;

    Engine::SceneObject* Spawn(const Engine::TemplateRef& tmpl);
    Engine::SceneObject* Spawn(const Engine::TemplateRef& tmpl, const Engine::Vec3& position);
    Engine::SceneObject* Spawn(const std::string& name);
    Engine::SceneObject* Spawn(const std::string& name, const Engine::Vec3& position,
                               const Engine::Quat& rotation);
    Engine::SceneObject* Spawn(PoolBucket& bucket);

    void Despawn(Engine::SceneObject* obj, float t);
    void Despawn(PoolObject& obj, float t);

    PoolBucket* GetBucket(const std::string& name);
    PoolBucket* GetBucket(const Engine::TemplateRef& tmpl, bool generate);
    void Generate(const Engine::TemplateRef& tmpl, int count);
    Engine::SceneObject* NewSceneObject(const Engine::ObjectTemplate& tmpl);
    int AllocatedCount() const { return m_allocatedCount; }
    // Whether `obj` is handed out by this pool and not yet back.
    bool IsAllocated(const Engine::SceneObject* obj) { return AllocatedRecord(obj) != nullptr; }
    std::vector<Engine::TemplateRef> GetTemplatesWithTag(const std::string& tag) const;

private:
    friend struct PoolBucket;
    // Where a pooled object lives. Every pooled object is known from its creation on, so handing
    // objects out and back allocates nothing; "allocated" is the record's flag. The key is the
    // object's handle control block, which the record's own handle keeps alive: unlike the
    // object's address it cannot be reused by a newer object.
    struct Member {
        PoolBucket* bucket;
        std::size_t index;
    };

    void Own(PoolBucket& bucket);
    void Adopt(PoolBucket& bucket, PoolObject& record);
    void Replace(PoolBucket& bucket, std::size_t index);
    void MergeEarlyBucket(PoolBucket& early, PoolBucket& declared);
    void ReturnToPoolImmediate(PoolObject& obj);
    void ReturnToPoolImmediate(Engine::SceneObject* obj);
    Engine::Routine DelayedReturnToPool(Engine::Handle<Engine::SceneObject> obj, float delay);
    PoolObject* AllocatedRecord(const Engine::SceneObject* obj);

    std::unordered_map<const Engine::ObjectTemplate*, PoolBucket*> bucketMap;
    std::unordered_map<const Engine::ObjectControl*, Member> m_members;
    std::vector<std::unique_ptr<PoolBucket>> m_retired; // merged away; kept alive for holders
    int m_allocatedCount = 0;
};

} // namespace Tolvane::PoolSystem
