#pragma once
// PoolBucket: the pool of one object template. Objects are found by a scan from the start, so the
// lowest free index is reused first; the pool grows by one (with a warning) when none is free.

#include "engine/core/ObjectTemplate.h"
#include "pool/PoolObject.h"

#include <deque>
#include <string>

namespace Tolvane::PoolSystem {

struct PoolBucket {
    std::string name;
    Engine::TemplateRef templateRef; // the bucket's template ("template" is a C++ keyword)
    int initialCapacity = 0;
    // A deque keeps records in place as the pool grows, so callers may hold them.
    std::deque<PoolObject> pool;

    PoolBucket(std::string bucketName, Engine::TemplateRef tmpl, int capacity = 0)
        : name(std::move(bucketName)), templateRef(std::move(tmpl)), initialCapacity(capacity) {}

    void GenerateInitialCapacity();
    PoolObject& GenerateNew();
    // Never fails: grows the pool when every object is out.
    PoolObject& Spawn();
    PoolObject* Get(const Engine::SceneObject* obj);

private:
    friend class PoolManager;
    bool m_createdAtRunTime = false;
};

} // namespace Tolvane::PoolSystem
