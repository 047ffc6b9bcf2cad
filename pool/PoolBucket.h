#pragma once
// PoolBucket: the pool of one object template, owned by one PoolManager. Objects are found by a
// scan from the start, so the lowest free index is reused first; a member destroyed elsewhere is
// replaced by a new object; the pool grows by one (with a warning) when none is free.

#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "pool/PoolObject.h"

#include <deque>
#include <string>

namespace Tolvane::PoolSystem {

class PoolManager;

struct PoolBucket {
    std::string name;
    Engine::TemplateRef templateRef; // the bucket's template ("template" is a C++ keyword)
    int initialCapacity = 0;
    // A deque keeps records in place as the pool grows, so callers may hold them.
    std::deque<PoolObject> pool;

    PoolBucket(std::string bucketName, Engine::TemplateRef tmpl, int capacity = 0)
        : name(std::move(bucketName)), templateRef(std::move(tmpl)), initialCapacity(capacity) {}

    // These need the bucket's manager (set when the manager first uses the bucket).
    void GenerateInitialCapacity();
    PoolObject& GenerateNew();
    // Never fails: grows the pool when every object is out.
    PoolObject& Spawn();
    PoolManager* Manager() const { return m_manager; }
    PoolObject* Get(const Engine::SceneObject* obj);

private:
    friend class PoolManager;
    bool m_createdAtRunTime = false;
    PoolManager* m_manager = nullptr;
};

} // namespace Tolvane::PoolSystem
