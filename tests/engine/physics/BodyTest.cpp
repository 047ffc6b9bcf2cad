/*
 * Checks how mass, forces, body type and activation show up in a body's velocity and position.
 * Body() supplies the Rigidbody2D under test, settings and forces are applied to it, and Run()
 * advances the simulation before the results are read. An impulse changes the velocity at once and
 * can be checked without stepping, whereas a plain force needs steps to act.
 */
#include "PhysicsFixture.h"

#include <cmath>

using namespace Engine;
using TestSupport::PhysicsTest;
using TestSupport::Pos2;

namespace {
using BodyTest = PhysicsTest;
} // namespace

TEST_F(BodyTest, FallsUnderGravityForOneSecond) {
    auto* rb = Body("ball", {0.0f, 0.0f});
    rb->GetSceneObject()->AddComponent<CircleCollider2D>();
    Run(1.0f);
    // The exact fall is 9.81 / 2 = 4.905. Position is summed over discrete steps and drifts a
    // little from that, so its tolerance is wider than the one for velocity.
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).y, -4.9f, 0.15f);
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).x, 0.0f, 1e-5f);
    EXPECT_NEAR(rb->Velocity().y, -9.81f, 0.01f);
}

TEST_F(BodyTest, BodyWithoutColliderHasMassOneAndStillMovesAndTurns) {
    auto* rb = Body("block", {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(rb->Mass(), 1.0f);
    // An inertia above zero is what lets the angular impulse below turn a body that has no shape.
    EXPECT_GT(rb->Inertia(), 0.0f);
    rb->AddForce({3.0f, 0.0f}, ForceMode2D::Impulse);
    rb->AddTorque(1.0f, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->Velocity().x, 3.0f, 1e-5f); // impulse 3 on mass 1
    EXPECT_GT(rb->AngularVelocity(), 0.0f);
    Run(1.0f);
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).x, 3.0f, 0.01f);
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).y, -4.9f, 0.15f);
    EXPECT_GT(rb->GetTransform().EulerAngles().z, 1.0f);
}

TEST_F(BodyTest, MassIsTheBodySettingWhateverTheColliderSize) {
    auto* rb = Body("crate", {0.0f, 0.0f});
    rb->GetSceneObject()->AddComponent<BoxCollider2D>()->SetSize({4.0f, 4.0f});
    rb->SetMass(2.0f);
    rb->SetGravityScale(0.0f);
    // Impulse 4 on mass 2 gives velocity 2. If the mass came from the 16 square units of the box
    // at density 1, it would be 0.25.
    rb->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-5f);
    // A 4 x 4 box of mass 2 about its centre: 2 * (16 + 16) / 12.
    EXPECT_NEAR(rb->Inertia(), 2.0f * 32.0f / 12.0f, 1e-3f);
    Run(1.0f);
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).x, 2.0f, 0.01f);
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).y, 0.0f, 1e-5f);
}

TEST_F(BodyTest, ForceActsOverTheNextStepOnly) {
    struct Pusher : Component {
        Rigidbody2D* rb = nullptr;
        void FixedUpdate() override { rb->AddForce({10.0f, 0.0f}); }
    };
    auto* rb = Body("pushed", {0.0f, 0.0f});
    rb->SetGravityScale(0.0f);
    auto* pusher = rb->GetSceneObject()->AddComponent<Pusher>();
    // Must be set before the first step, because FixedUpdate uses the pointer without a check.
    pusher->rb = rb;
    Run(1.0f);
    // Force 10 on mass 1 for one second gives 10. A force that outlived its step would pile up
    // here, and would keep speeding up the body after the pusher is disabled.
    EXPECT_NEAR(rb->Velocity().x, 10.0f, 0.05f);
    pusher->SetEnabled(false);
    Run(0.5f);
    EXPECT_NEAR(rb->Velocity().x, 10.0f, 0.05f);
}

TEST_F(BodyTest, KinematicAndStaticBodiesIgnoreGravity) {
    auto* kinematic = Body("kinematic", {0.0f, 0.0f});
    kinematic->SetBodyType(RigidbodyType2D::Kinematic);
    kinematic->SetVelocity({1.0f, 0.0f});
    kinematic->AddForce({0.0f, 100.0f}, ForceMode2D::Impulse); // no effect on a kinematic body
    auto* fixed = Body("static", {5.0f, 5.0f});
    fixed->SetBodyType(RigidbodyType2D::Static);
    Run(1.0f);
    EXPECT_NEAR(Pos2(kinematic->GetSceneObject()).x, 1.0f, 1e-3f);
    EXPECT_NEAR(Pos2(kinematic->GetSceneObject()).y, 0.0f, 1e-5f);
    // Compared exactly, since a static body must not move at all.
    EXPECT_EQ(Pos2(fixed->GetSceneObject()), Vec2(5.0f, 5.0f));
}

TEST_F(BodyTest, SettingsMadeBeforeEnableReachTheBody) {
    Rigidbody2D* rb = nullptr;
    {
        // Inside the scope the body is not enabled yet, so the settings and the impulse have to be
        // kept until the scope closes. They then give (1, 2) / 0.5 = (2, 4).
        Runtime::BuildScope scope(rt);
        rb = Body("thrown", {0.0f, 0.0f});
        rb->SetGravityScale(0.0f);
        rb->SetMass(0.5f);
        rb->AddForce({1.0f, 2.0f}, ForceMode2D::Impulse);
    }
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(rb->Velocity().y, 4.0f, 1e-5f);
    Run(1.0f);
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).x, 2.0f, 0.01f);
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).y, 4.0f, 0.01f);
}

TEST_F(BodyTest, AReactivatedBodyStartsAtRest) {
    auto* rb = Body("pooled", {0.0f, 0.0f});
    rb->AddForce({5.0f, 0.0f}, ForceMode2D::Impulse);
    rt.Step(TestSupport::kStep);
    // Deactivating takes the body out of the world and activating adds one again. The velocity of
    // 5 must not carry over to it.
    rb->GetSceneObject()->SetActive(false);
    EXPECT_EQ(world.BodyCount(), 0);
    rb->GetSceneObject()->SetActive(true);
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_EQ(rb->Velocity(), Vec2(0.0f));
}

TEST_F(BodyTest, BallRestsOnGround) {
    Box("ground", {0.0f, -1.0f}, {10.0f, 1.0f});
    auto* rb = Body("ball", {0.0f, 2.0f});
    rb->GetSceneObject()->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    Run(3.0f);
    // The ground is centred at -1 and is 1 high, so its top is at -0.5; a ball of radius 0.5 rests
    // with its centre at 0.
    EXPECT_NEAR(Pos2(rb->GetSceneObject()).y, 0.0f, 0.02f);
    EXPECT_NEAR(rb->Velocity().y, 0.0f, 0.05f);
}
