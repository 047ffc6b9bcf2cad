/*
 * Helpers set an object's world position before adding the component, so a collider or body starts
 * where the test wants it. The world is built from the runtime and declared after it, so it is
 * destroyed first. Tests build a scene, then call Run or step the runtime themselves.
 */
#pragma once
// A runtime with a physics world, and helpers to put bodies and colliders into it.

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

namespace TestSupport {

constexpr float kStep = 0.02f;

class PhysicsTest : public ::testing::Test {
protected:
    Engine::Runtime rt;
    Engine::PhysicsWorld2D world{rt};

    Engine::SceneObject* Object(const char* name, Engine::Vec2 pos, Engine::SceneObject* parent = nullptr) {
        auto* obj = rt.CreateObject(name, parent);
        obj->GetTransform().SetPosition({pos.x, pos.y, 0.0f});
        return obj;
    }
    Engine::BoxCollider2D* Box(const char* name, Engine::Vec2 pos, Engine::Vec2 size = {1.0f, 1.0f}) {
        Engine::Runtime::BuildScope scope(rt);
        auto* box = Object(name, pos)->AddComponent<Engine::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    Engine::Rigidbody2D* Body(const char* name, Engine::Vec2 pos) {
        return Object(name, pos)->AddComponent<Engine::Rigidbody2D>();
    }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest step: 0.5 s gives 25 steps and 1 s
        // gives 50, even if the float quotient lands just below the whole number.
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i)
            rt.Step(kStep);
    }
};

inline Engine::Vec2 Pos2(const Engine::SceneObject* obj) {
    const Engine::Vec3 p = obj->GetTransform().Position();
    return {p.x, p.y};
}

} // namespace TestSupport
