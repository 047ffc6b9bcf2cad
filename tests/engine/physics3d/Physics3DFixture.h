#pragma once
// A runtime with a 3D physics world, helpers to put colliders and bodies in it, and a component
// that records the physics callbacks its object receives.

#include "engine/core/Runtime.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/physics3d/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

// Lines such as "3 enter floor" (physics step, phase, other object); every record is kept.
struct PhysicsLog : Engine::Component {
    std::vector<std::string>* lines = nullptr;
    std::vector<Engine::Collision> collisions;
    bool logStay = false;

    void Line(const char* what, const Engine::Collider* other) {
        lines->push_back(std::to_string(GetRuntime().PhysicsStepCount()) + " " + Name() + " " + what + " " +
                         (other ? other->Name() : std::string("?")));
    }
    void OnCollisionEnter(const Engine::Collision& c) override {
        collisions.push_back(c);
        Line("enter", c.collider);
    }
    void OnCollisionStay(const Engine::Collision& c) override {
        if (logStay)
            Line("stay", c.collider);
    }
    void OnCollisionExit(const Engine::Collision& c) override { Line("exit", c.collider); }
    void OnTriggerEnter(Engine::Collider& other) override { Line("trigger-enter", &other); }
    void OnTriggerExit(Engine::Collider& other) override { Line("trigger-exit", &other); }
};

class Physics3DTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    Engine::Runtime rt;
    Engine::PhysicsWorld3D world{rt};
    std::vector<std::string> lines;

    Engine::SceneObject* Object(const char* name, Engine::Vec3 pos) {
        auto* obj = rt.CreateObject(name);
        obj->GetTransform().SetPosition(pos);
        return obj;
    }
    // A static box (the floor is 10 x 1 x 10 with its top at y = 0).
    Engine::BoxCollider* StaticBox(const char* name, Engine::Vec3 pos, Engine::Vec3 size) {
        Engine::Runtime::BuildScope scope(rt);
        auto* box = Object(name, pos)->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    Engine::BoxCollider* Floor() { return StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10}); }
    Engine::Rigidbody* Ball(const char* name, Engine::Vec3 pos, float radius = 0.5f) {
        Engine::Runtime::BuildScope scope(rt);
        auto* obj = Object(name, pos);
        obj->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        return obj->AddComponent<Engine::Rigidbody>();
    }
    PhysicsLog* Log(Engine::Component* on) {
        auto* log = on->GetSceneObject()->AddComponent<PhysicsLog>();
        log->lines = &lines;
        return log;
    }
    void Run(float seconds) {
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i)
            rt.Step(kStep);
    }
};

} // namespace TestSupport
