// Ray casts and the two-way sync between transforms and bodies.
#include "Physics3DFixture.h"

#include "engine/physics3d/Physics3D.h"

using namespace Engine;

namespace {
// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class Queries : public TestSupport::Physics3DTest {};
} // namespace

TEST_F(Queries, RaysHitTheNearestColliderInTheMask) {
    // The ray below runs along +z, so what counts is each box's front face: 5 - 1 = 4 here, 10 - 1
    // = 9 for far and 2 - 0.5 = 1.5 for zone.
    BoxCollider* near = StaticBox("near", {0, 0, 5}, {2, 2, 2});
    near->GetSceneObject()->SetLayer(3);
    BoxCollider* far = StaticBox("far", {0, 0, 10}, {2, 2, 2});
    BoxCollider* zone = StaticBox("zone", {0, 0, 2}, {2, 2, 1});
    zone->SetIsTrigger(true);
    Rigidbody* ball = Ball("ball", {4, 0, 0});
    ball->SetUseGravity(false);

    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    // The last argument leaves triggers out, so the ray passes through zone at 1.5 and stops at
    // near's face at 4.
    ASSERT_TRUE(Physics3D::Raycast(ray, hit, 100.0f, LayerMask::Everything, false));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    ASSERT_TRUE(Physics3D::Raycast(ray, hit)); // triggers count by default
    EXPECT_EQ(hit.collider, zone);
    // Clearing bit 3 removes near's layer from the mask, which leaves far as the nearest solid
    // box.
    ASSERT_TRUE(Physics3D::Raycast(ray, hit, 100.0f, ~(1 << 3), false));
    EXPECT_EQ(hit.collider, far);
    EXPECT_FALSE(Physics3D::Raycast(ray, hit, 3.0f, ~(1 << 3), false)); // out of reach
    EXPECT_FALSE(Physics3D::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
    // A zero direction has no line to follow and must count as a miss.
    EXPECT_FALSE(Physics3D::Raycast(Ray({0, 0, 0}, {0, 0, 0}), hit));

    // The ball's top is at 0 + 0.5, and no step has run, so it is still where it was placed.
    ASSERT_TRUE(Physics3D::Raycast(Ray({4, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.rigidbody, ball);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(Queries, TransformsAndBodiesFollowEachOther) {
    BoxCollider* wall = StaticBox("wall", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    // Moving and scaling the transform moves and resizes the collider, before any step.
    wall->GetTransform().SetPosition({0, 0, 8});
    // Depth 2 scaled by 3 is 6, so the front face lies at 8 - 3 = 5.
    wall->GetTransform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics3D::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    // A turned object turns its collider and its centre.
    wall->SetCenter({0, 0, -1});
    wall->GetTransform().SetLocalScale({1, 1, 1});
    // The quarter turn carries the centre offset from local -z to world -x. The box then spans x
    // from -2 to 0; turned the other way, it would be hit at 0.
    wall->GetTransform().SetEulerAngles({0, 90, 0});
    ASSERT_TRUE(Physics3D::Raycast(Ray({-5, 0, 8}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.point.x, -2.0f, 1e-3f);

    // A falling body writes its position and rotation back; a thrown one spins.
    Rigidbody* ball = Ball("ball", {0, 10, 0});
    ball->AddForce({0, 0, 2}, ForceMode::Impulse);
    ball->AddTorque({0, 1, 0}, ForceMode::Impulse);
    Run(1.0f);
    const Vec3 p = ball->GetTransform().Position();
    // Free fall gives 10 - 4.905 = 5.095; the tolerance leaves room for the error of stepwise
    // integration.
    EXPECT_NEAR(p.y, 10.0f - 0.5f * 9.81f * 1.0f, 0.15f);
    EXPECT_NEAR(p.z, 2.0f, 0.05f);
    // Checks that the angle changed, not by how much, since that depends on the ball's inertia.
    EXPECT_GT(std::abs(ball->GetTransform().EulerAngles().y - 0.0f), 1.0f);
    EXPECT_NEAR(ball->Velocity().y, -9.81f, 0.05f);
}

TEST_F(Queries, DisabledObjectsLeaveTheWorldAndComeBackAtRest) {
    Floor();
    Rigidbody* ball = Ball("ball", {0, 3, 0});
    Run(0.3f);
    // Takes effect without a step: the next ray already passes through the ball's place to the
    // floor.
    ball->GetSceneObject()->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->GetSceneObject()->Name(), "floor");
    ball->GetTransform().SetPosition({0, 3, 0});
    ball->GetSceneObject()->SetActive(true);
    // The speed gathered in 0.3 seconds of falling must not return with the body.
    EXPECT_EQ(ball->Velocity(), Vec3(0.0f));
    ASSERT_TRUE(Physics3D::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.rigidbody, ball);
}
