/*
 * Checks that transforms and physics bodies stay in agreement in both directions. A transform set
 * by a test must show in the body and in queries at once, while simulated motion reaches the
 * transform through steps. The later tests change what the world contains, by adding or destroying
 * a body, loading a scene, or creating and removing the world itself, and use BodyCount to catch
 * leftovers.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using TestSupport::kStep;
using TestSupport::PhysicsTest;
using TestSupport::Pos2;

namespace {
using SyncTest = PhysicsTest;
} // namespace

TEST_F(SyncTest, SettingTheTransformMovesTheBody) {
    auto* rb = Body("ball", {0.0f, 0.0f});
    // Without gravity, the set velocity is the only source of motion, so the expected position is
    // exact enough to compare closely.
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({1.0f, 0.0f});
    rt.Step(kStep);
    rb->GetTransform().SetPosition({5.0f, 5.0f, 3.0f});
    // Read before the next step, so the body must already have the new position. One step at 1
    // unit per second then adds 0.02, giving 5.02.
    EXPECT_EQ(rb->Position(), Vec2(5.0f, 5.0f));
    rt.Step(kStep);
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).x, 5.02f, 1e-4f); // teleported, velocity kept
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).y, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(rb->GetTransform().Position().z, 3.0f); // physics keeps the depth
}

TEST_F(SyncTest, PhysicsRotationReachesTheTransform) {
    auto* rb = Body("spinner", {0.0f, 0.0f});
    rb->SetGravityScale(0.0f);
    // The rate is in degrees per second, so one second turns the body by 90.
    rb->SetAngularVelocity(90.0f);
    Run(1.0f);
    EXPECT_NEAR(rb->GetTransform().EulerAngles().z, 90.0f, 0.1f);
    EXPECT_NEAR(rb->Rotation(), 90.0f, 0.1f);
    rb->GetTransform().SetEulerAngles({0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(rb->Rotation(), 10.0f, 1e-3f);
}

TEST_F(SyncTest, RotationOfTheTransformTurnsTheShape) {
    auto* box = Box("bar", {0.0f, 0.0f}, {4.0f, 0.5f});
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.0f}), box);
    // The bar first reaches 2 units along x and 0.25 along y. Turned by 90 degrees these swap, so
    // the hit moves from (1.5, 0) to (0, 1.5).
    box->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.5f}), box);
}

TEST_F(SyncTest, ChildBodyFollowsItsParentAndWritesBackInWorldSpace) {
    auto* parent = Object("piece", {10.0f, 0.0f});
    parent->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // Object sets the world position, so the child is at x = 11 despite its parent's offset and
    // scale.
    auto* child = Object("block", {11.0f, 0.0f}, parent);
    auto* rb = child->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({0.0f, 1.0f});
    Run(1.0f);
    EXPECT_NEAR(Pos2(child).x, 11.0f, 1e-3f);
    EXPECT_NEAR(Pos2(child).y, 1.0f, 1e-3f);
    // The body rose 1 unit in the world, which is 1 / 0.5 = 2 units in the parent's space.
    EXPECT_NEAR(child->GetTransform().LocalPosition().y, 2.0f, 1e-3f); // parent scale 0.5
    // Moving the parent carries the child from x = 11 to 1, and its body must report that without
    // a step.
    parent->GetTransform().Translate({-10.0f, 0.0f, 0.0f});
    EXPECT_NEAR(rb->Position().x, 1.0f, 1e-3f);
}

TEST_F(SyncTest, RigidbodyAddedLaterTakesOverTheCollider) {
    auto* box = Box("block", {0.0f, 0.0f});
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    // A collider without a Rigidbody2D still accounts for one body in the world.
    EXPECT_EQ(world.BodyCount(), 1);
    auto* rb = box->GetSceneObject()->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    // The count stays at one: the new body replaces the collider's static one instead of joining
    // it.
    EXPECT_EQ(world.BodyCount(), 1);
    Run(0.5f);
    EXPECT_LT(Pos2(box->GetSceneObject()).y, -1.0f);
    EXPECT_EQ(Physics2D::OverlapPoint(Pos2(box->GetSceneObject())), box);

    const Vec2 at = Pos2(box->GetSceneObject());
    // This destroys the component and not its object, so the collider stays and gets a static body
    // again at the place it had fallen to.
    rt.Destroy(rb);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_EQ(world.BodyCount(), 1);
    Run(0.5f);
    EXPECT_EQ(Pos2(box->GetSceneObject()), at); // static again
    EXPECT_EQ(Physics2D::OverlapPoint(at), box);
}

TEST_F(SyncTest, SceneLoadStartsAnEmptyWorld) {
    rt.RegisterScene("level", [](Runtime& r) {
        auto* obj = r.CreateObject("crate");
        obj->AddComponent<Rigidbody2D>();
        obj->AddComponent<BoxCollider2D>();
    });
    rt.LoadSceneNow("level");
    Box("extra", {5.0f, 0.0f});
    // One body for the crate and one for the extra box. Loading the scene again must drop both and
    // build a new crate, leaving one.
    EXPECT_EQ(world.BodyCount(), 2);
    rt.LoadSceneNow("level");
    EXPECT_EQ(world.BodyCount(), 1);
    Run(1.0f);
    // Half of 9.8 after one second of fall; the tolerance allows for motion computed in steps.
    EXPECT_NEAR(Pos2(rt.Find("crate")).y, -4.9f, 0.15f);
}

TEST_F(SyncTest, WorldMadeLaterAdoptsEnabledComponents) {
    // The fixture's world belongs to another runtime and does not serve this one, so both
    // components warn as they are added.
    Runtime other;
    LogCapture capture;
    auto* obj = other.CreateObject("early");
    auto* box = obj->AddComponent<BoxCollider2D>();
    auto* rb = obj->AddComponent<Rigidbody2D>();
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "BoxCollider2D on 'early' takes no part in physics: its runtime has no PhysicsWorld2D",
                  "Rigidbody2D on 'early' takes no part in physics: its runtime has no PhysicsWorld2D"}));
    // Held by pointer so that it can be destroyed before its runtime. The box and the rigidbody
    // end up sharing one body, although both existed before the world did.
    auto physics = std::make_unique<PhysicsWorld2D>(other);
    EXPECT_EQ(physics->BodyCount(), 1);
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    // Run would step the fixture's runtime, so this one is stepped by hand: 50 * 0.02 is one
    // second.
    for (int i = 0; i < 50; ++i)
        other.Step(kStep);
    EXPECT_NEAR(Pos2(obj).y, -4.9f, 0.15f);
    // The world may go before the runtime: the components just leave physics.
    physics.reset();
    EXPECT_FALSE(box->InWorld());
    // Stepping and destroying must still work for components whose world is gone.
    other.Step(kStep);
    other.Destroy(obj);
}
