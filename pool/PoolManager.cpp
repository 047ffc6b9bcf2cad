/*
 * Routes spawn requests to one bucket per template and finds the way back from an object alone.
 * bucketMap leads from a template to its bucket, and m_members from an object's control block to
 * its bucket and slot. A spawn takes a record through PoolBucket::Spawn; Despawn frees it at once
 * or after a delay. Records are replaced in place or moved by a merge, and both must update
 * m_members. The allocated flag and m_allocatedCount have to change together.
 */
#include "pool/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace Tolvane::PoolSystem {

using Engine::SceneObject;

// Settles which bucket serves each template, then creates the objects. Until this runs, declared
// buckets are missing from bucketMap and can be reached only by name or by reference.
void PoolManager::Start() {
    // Copy the list: merging removes run-time buckets from it.
    std::vector<PoolBucket*> declared;
    for (auto& b : buckets) {
        Own(*b);
        if (!b->m_createdAtRunTime)
            declared.push_back(b.get());
    }
    for (PoolBucket* bucket : declared) {
        const Engine::ObjectTemplate* key = bucket->templateRef.get();
        auto it = bucketMap.find(key);
        if (it == bucketMap.end()) {
            bucketMap[key] = bucket;
        } else if (it->second->m_createdAtRunTime) {
            // A spawn before this first frame made a bucket for the template: fold it into the
            // declared one so the template ends with one bucket.
            MergeEarlyBucket(*it->second, *bucket);
            it->second = bucket;
        } else {
            Engine::Log::Warning("duplicate bucket(" + bucket->name + ") for template '" + key->name +
                                     "', keeping bucket(" + it->second->name + ")",
                                 this);
        }
        // A duplicate bucket is filled as well: lookups by template pass it over, but it can still
        // be used by name or directly.
        bucket->GenerateInitialCapacity();
    }
    // These come on top of the declared capacity: a bucket of capacity 5 whose template is also
    // listed here with count 3 ends with 8 objects.
    for (const auto& tmpl : preGenerateTemplates)
        Generate(tmpl, count);
}

// Puts the early records first, so they keep their slots, and the declared ones move up: with 2
// early and 3 declared records, the declared ones go from 0-2 to 2-4. Moving the early deque as a
// whole leaves its records at their addresses, so references held to them stay good.
void PoolManager::MergeEarlyBucket(PoolBucket& early, PoolBucket& declared) {
    std::deque<PoolObject> merged = std::move(early.pool);
    early.pool.clear();
    for (auto& p : declared.pool)
        merged.push_back(std::move(p));
    declared.pool = std::move(merged);
    for (std::size_t i = 0; i < declared.pool.size(); ++i) {
        PoolObject& p = declared.pool[i];
        p.name = declared.name + std::to_string(i);
        if (SceneObject* obj = p.sceneObject.Get()) {
            obj->SetName(p.name);
            // Bucket or slot has changed for these objects; an old entry would lead Despawn to the
            // wrong record.
            m_members[obj->Control().get()] = {&declared, i};
        }
    }
    auto it = std::find_if(buckets.begin(), buckets.end(), [&](const auto& b) { return b.get() == &early; });
    if (it != buckets.end()) {
        m_retired.push_back(std::move(*it));
        buckets.erase(it);
    }
}

// Only creates the object; entering it in m_members is left to Adopt or Replace.
SceneObject* PoolManager::NewSceneObject(const Engine::ObjectTemplate& tmpl) {
    SceneObject* obj = GetRuntime().Instantiate(tmpl);
    if (setAsParent)
        obj->GetTransform().SetParent(&GetTransform(), true);
    return obj;
}

void PoolManager::Own(PoolBucket& bucket) {
    if (bucket.m_manager && bucket.m_manager != this)
        Engine::Log::Warning("bucket(" + bucket.name + ") moves to another pool manager", this);
    bucket.m_manager = this;
}

// The record must be the last one of the bucket, because its slot is taken from the pool size:
// after a third record is added, slot 2.
void PoolManager::Adopt(PoolBucket& bucket, PoolObject& record) {
    if (SceneObject* obj = record.sceneObject.Get())
        m_members[obj->Control().get()] = {&bucket, bucket.pool.size() - 1};
}

void PoolManager::Replace(PoolBucket& bucket, std::size_t index) {
    PoolObject& old = bucket.pool[index];
    Engine::Log::Warning("pooled object " + old.name + " was destroyed outside the pool, replacing it", this);
    // A destroyed object can no longer come back through Despawn, so its share of the count is
    // given up here.
    if (old.allocated)
        --m_allocatedCount;
    // Must come before the record is overwritten, as its old handle supplies the key.
    m_members.erase(old.sceneObject.ControlBlock());
    // Cuts the index off the end of the name: "Bullet12" in slot 12 gives "Bullet", the base for
    // the new record.
    const std::string baseName = old.name.substr(0, old.name.size() - std::to_string(index).size());
    old = PoolObject(static_cast<int>(index), baseName, NewSceneObject(*bucket.templateRef));
    if (SceneObject* obj = old.sceneObject.Get())
        m_members[obj->Control().get()] = {&bucket, index};
}

PoolBucket* PoolManager::GetBucket(const std::string& name) {
    for (auto& b : buckets)
        if (b->name == name)
            return b.get();
    return nullptr;
}

// With generate set the result is never null, but tmpl must then not be null, as its name is read
// for the new bucket. That bucket has capacity 0, so its first spawn grows it and logs the
// capacity warning.
PoolBucket* PoolManager::GetBucket(const Engine::TemplateRef& tmpl, bool generate) {
    auto it = bucketMap.find(tmpl.get());
    if (it != bucketMap.end())
        return it->second;
    if (!generate)
        return nullptr;
    auto bucket = std::make_unique<PoolBucket>(tmpl->name, tmpl, 0);
    bucket->m_createdAtRunTime = true;
    PoolBucket* raw = bucket.get();
    buckets.push_back(std::move(bucket));
    bucketMap[tmpl.get()] = raw;
    Own(*raw);
    return raw;
}

// Adds n objects to whatever the bucket holds; n is not a target size.
void PoolManager::Generate(const Engine::TemplateRef& tmpl, int n) {
    PoolBucket* bucket = GetBucket(tmpl, true);
    for (int i = 0; i < n; ++i) {
        const int index = static_cast<int>(bucket->pool.size());
        SceneObject* obj = NewSceneObject(*tmpl);
        bucket->pool.emplace_back(index, tmpl->name, obj);
        Adopt(*bucket, bucket->pool.back());
    }
}

SceneObject* PoolManager::Spawn(PoolBucket& bucket) {
    // Covers a bucket used before Start has taken ownership, since growing it needs the manager.
    if (!bucket.m_manager)
        Own(bucket);
    PoolObject& record = bucket.Spawn();
    ++m_allocatedCount;
    return record.sceneObject.Get();
}

SceneObject* PoolManager::Spawn(const Engine::TemplateRef& tmpl) {
    return Spawn(*GetBucket(tmpl, true));
}

SceneObject* PoolManager::Spawn(const Engine::TemplateRef& tmpl, const Engine::Vec3& position) {
    SceneObject* obj = Spawn(tmpl);
    if (obj)
        obj->GetTransform().SetPosition(position);
    return obj;
}

// A name alone gives no template to build a bucket from, so an unknown name is an error here,
// where the overloads by template create one.
SceneObject* PoolManager::Spawn(const std::string& name) {
    PoolBucket* bucket = GetBucket(name);
    if (!bucket) {
        Engine::Log::Error("invalid bucket name '" + name + "'", this);
        return nullptr;
    }
    return Spawn(*bucket);
}

SceneObject* PoolManager::Spawn(const std::string& name, const Engine::Vec3& position,
                                const Engine::Quat& rotation) {
    SceneObject* obj = Spawn(name);
    if (obj) {
        obj->GetTransform().SetPosition(position);
        obj->GetTransform().SetRotation(rotation);
    }
    return obj;
}

// With a positive t the object stays active and allocated until the time is up; zero or less
// returns it during the call.
void PoolManager::Despawn(SceneObject* obj, float t) {
    if (!obj)
        return;
    if (setAsParent)
        obj->GetTransform().SetParent(&GetTransform(), true);
    if (t <= 0.0f)
        ReturnToPoolImmediate(obj);
    else
        StartRoutine(DelayedReturnToPool(Engine::Handle<SceneObject>(obj), t));
}

void PoolManager::Despawn(PoolObject& record, float t) {
    SceneObject* obj = record.sceneObject.Get();
    if (setAsParent && obj)
        obj->GetTransform().SetParent(&GetTransform(), true);
    if (t <= 0.0f)
        ReturnToPoolImmediate(record);
    else if (obj)
        StartRoutine(DelayedReturnToPool(Engine::Handle<SceneObject>(obj), t));
}

// Gives null both for an object this pool does not know and for one that is already back.
PoolObject* PoolManager::AllocatedRecord(const SceneObject* obj) {
    if (!obj)
        return nullptr;
    auto it = m_members.find(obj->Control().get());
    if (it == m_members.end())
        return nullptr;
    PoolObject& record = it->second.bucket->pool[it->second.index];
    return record.allocated ? &record : nullptr;
}

void PoolManager::ReturnToPoolImmediate(PoolObject& record) {
    SceneObject* obj = record.sceneObject.Get();
    // The last test compares addresses, so a copy of a record is refused: only the one stored in
    // the bucket may be freed.
    if (!record.allocated || !obj || AllocatedRecord(obj) != &record) {
        Engine::Log::Error("Object Not Allocated: " + record.name, this);
        return;
    }
    record.allocated = false;
    --m_allocatedCount;
    obj->SetActive(false);
}

void PoolManager::ReturnToPoolImmediate(SceneObject* obj) {
    PoolObject* record = AllocatedRecord(obj);
    // A second return of the same object ends here, before the count could be lowered twice.
    if (!record) {
        Engine::Log::Error("Object Not Allocated: " + obj->Name(), this);
        return;
    }
    record->allocated = false;
    --m_allocatedCount;
    obj->SetActive(false);
}

// The handle is taken by value because the routine outlives the call that started it. It yields
// null if the object is destroyed during the wait, and an object returned earlier by another call
// is passed over without an error.
Engine::Routine PoolManager::DelayedReturnToPool(Engine::Handle<SceneObject> obj, float delay) {
    co_await Engine::WaitForSeconds(delay);
    SceneObject* o = obj.Get();
    if (o && AllocatedRecord(o))
        ReturnToPoolImmediate(o);
}

// Searches preGenerateTemplates only; a template known just through a bucket is not found.
std::vector<Engine::TemplateRef> PoolManager::GetTemplatesWithTag(const std::string& tag) const {
    std::vector<Engine::TemplateRef> out;
    for (const auto& t : preGenerateTemplates)
        if (t->tag == tag)
            out.push_back(t);
    return out;
}

} // namespace Tolvane::PoolSystem
