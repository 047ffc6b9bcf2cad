// Collision and trigger callbacks: their order, their records, layers, and degenerate shapes.
#include "Physics3DFixture.h"

#include "engine/core/Log.h"

#include <algorithm>

using namespace Engine;
using TestSupport::PhysicsLog;

namespace {

class Contacts : public TestSupport::Physics3DTest {};

// Lines of one kind, without their step numbers.
std::vector<std::string> Without(const std::vector<std::string>& lines, const std::string& needle) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.find(needle) != std::string::npos)
            out.push_back(l.substr(l.find(' ') + 1));
    return out;
}

// The same, sorted: which of a pair's two objects hears first is not fixed.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

int StepOf(const std::string& line) {
    return std::stoi(line.substr(0, line.find(' ')));
}

} // namespace

// A ball dropped on the floor: enter on both objects in the same step, stays while it rests, and an
// exit on both once it is lifted away; the records carry the other collider and body, contacts with
// normals pointing at the receiver, the approach velocity and the impulse of the landing.
TEST_F(Contacts, CollisionEntersStaysAndExitsWithItsRecord) {
    BoxCollider* floor = Floor();
    Rigidbody* ball = Ball("ball", {0, 1.5f, 0});
    PhysicsLog* floorLog = Log(floor);
    PhysicsLog* ballLog = Log(ball);
    ballLog->logStay = true;
    Run(1.5f);

    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Sorted(Without(lines, "enter")),
              (std::vector<std::string>{"ball enter floor", "floor enter ball"}));
    const int enterStep = StepOf(lines[0]);
    EXPECT_EQ(StepOf(lines[1]), enterStep);
    EXPECT_NE(lines[2].find("ball stay floor"), std::string::npos);
    EXPECT_EQ(StepOf(lines[2]), enterStep + 1);
    // Falling 1 m: about 4.4 m/s at the contact.
    const Collision& onBall = ballLog->collisions.at(0);
    EXPECT_EQ(onBall.collider, floor);
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_EQ(onBall.thisCollider, ball->GetComponent<SphereCollider>());
    EXPECT_NEAR(onBall.relativeVelocity.y, 4.4f, 0.3f);
    EXPECT_GT(onBall.impulse.y, 0.0f);
    ASSERT_GE(onBall.contactCount, 1);
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onBall.contacts[0].point.y, 0.0f, 0.05f);
    const Collision& onFloor = floorLog->collisions.at(0);
    EXPECT_EQ(onFloor.collider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(onFloor.rigidbody, ball);
    EXPECT_NEAR(onFloor.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onFloor.relativeVelocity.y, -4.4f, 0.3f);
    EXPECT_NEAR(onFloor.impulse.y, -onBall.impulse.y, 1e-5f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f); // resting on top

    lines.clear();
    ballLog->logStay = false;
    ball->GetTransform().SetPosition({0, 5, 0});
    rt.Step(kStep);
    EXPECT_EQ(Sorted(Without(lines, "exit")),
              (std::vector<std::string>{"ball exit floor", "floor exit ball"}));
}

TEST_F(Contacts, TriggersReportEnterAndExitAndLetBodiesThrough) {
    Floor();
    BoxCollider* zone = StaticBox("zone", {0, 2, 0}, {4, 1, 4});
    zone->SetIsTrigger(true);
    Log(zone);
    Rigidbody* ball = Ball("ball", {0, 4, 0});
    Log(ball);
    Run(1.5f);
    const auto triggers = Without(lines, "trigger");
    ASSERT_EQ(triggers.size(), 4u);
    EXPECT_EQ(Sorted({triggers[0], triggers[1]}),
              (std::vector<std::string>{"ball trigger-enter zone", "zone trigger-enter ball"}));
    EXPECT_EQ(Sorted({triggers[2], triggers[3]}),
              (std::vector<std::string>{"ball trigger-exit zone", "zone trigger-exit ball"}));
    EXPECT_TRUE(Without(lines, " enter zone").empty()); // no collision with a trigger
    // The ball passed the zone and landed on the floor below it, after leaving the zone.
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
    const auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("ball enter floor") != std::string::npos;
    });
    ASSERT_NE(it, lines.end());
    EXPECT_EQ(Without(lines, "trigger-exit zone").size(), 1u);
}

TEST_F(Contacts, StaticAndKinematicPairsRaiseNothing) {
    BoxCollider* floor = Floor();
    Log(floor);
    // A kinematic body resting in the floor, and a static box overlapping it: no dynamic body.
    Rigidbody* plank = Ball("plank", {0, 0, 0});
    plank->SetIsKinematic(true);
    StaticBox("block", {3, 0, 0}, {1, 1, 1});
    Run(0.2f);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Contacts, IgnoredLayersPassThroughEachOtherSilently) {
    BoxCollider* floor = Floor();
    floor->GetSceneObject()->SetLayer(9);
    Log(floor);
    Rigidbody* ghost = Ball("ghost", {-2, 1.5f, 0});
    ghost->GetSceneObject()->SetLayer(8);
    Rigidbody* ball = Ball("ball", {2, 1.5f, 0});
    ball->GetSceneObject()->SetLayer(10);
    world.IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(9, 10));
    Run(1.0f);
    EXPECT_EQ(Without(lines, "enter"), std::vector<std::string>{"floor enter ball"});
    EXPECT_LT(ghost->GetTransform().Position().y, -0.5f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
    // Changing a layer later takes effect at the next step: the ghost's twin now lands.
    ghost->GetTransform().SetPosition({-2, 1.5f, 0});
    ghost->SetVelocity(Vec3(0.0f));
    ghost->GetSceneObject()->SetLayer(10);
    Run(1.0f);
    EXPECT_NEAR(ghost->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(Contacts, ACallbackMayDestroyTheOtherObject) {
    struct Smasher : Component {
        void OnCollisionEnter(const Collision& c) override { GetRuntime().Destroy(c.GetSceneObject()); }
    };
    BoxCollider* floor = Floor();
    floor->GetSceneObject()->AddComponent<Smasher>();
    Rigidbody* ball = Ball("ball", {0, 1.5f, 0});
    PhysicsLog* log = Log(ball);
    (void)log;
    Run(1.5f);
    EXPECT_EQ(rt.Find("ball"), nullptr);
    EXPECT_TRUE(Without(lines, "exit").empty()); // a pair whose collider is gone ends silently
}

TEST_F(Contacts, DegenerateShapesAreRefusedWithoutAborting) {
    struct Case {
        const char* name;
        void (*shape)(SceneObject*);
        const char* error;
    };
    const Case cases[] = {
        {"flat box",
         [](SceneObject* o) {
             o->AddComponent<BoxCollider>()->SetSize({1, 0, 1});
         },
         "BoxCollider on 'flat box' has a degenerate shape (size 1 x 0 x 1 at scale 1 x 1 x 1); no collider "
         "was made"},
        {"nan box",
         [](SceneObject* o) {
             o->AddComponent<BoxCollider>()->SetSize({1, NAN, 1});
         },
         "BoxCollider on 'nan box' has a degenerate shape (size 1 x nan x 1 at scale 1 x 1 x 1); no collider "
         "was made"},
        {"point", [](SceneObject* o) { o->AddComponent<SphereCollider>()->SetRadius(0.0f); },
         "SphereCollider on 'point' has a degenerate shape (radius 0 at scale 1 x 1 x 1); no collider was "
         "made"},
        {"thin capsule", [](SceneObject* o) { o->AddComponent<CapsuleCollider>()->SetRadius(-1.0f); },
         "CapsuleCollider on 'thin capsule' has a degenerate shape (radius -1, height 2 at scale 1 x 1 x 1); "
         "no "
         "collider was made"},
        {"squashed",
         [](SceneObject* o) {
             o->GetTransform().SetLocalScale({1, 0, 1});
             o->AddComponent<BoxCollider>();
         },
         "BoxCollider on 'squashed' has a degenerate shape (size 1 x 1 x 1 at scale 1 x 0 x 1); no collider "
         "was made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SceneObject* obj = nullptr;
        {
            Runtime::BuildScope scope(rt);
            obj = Object(c.name, {0, 3, 0});
            c.shape(obj);
            obj->AddComponent<Rigidbody>();
        }
        Run(0.1f);
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_FALSE(obj->GetComponent<Collider>()->InWorld());
        rt.DestroyImmediate(obj);
    }
    // Fixed, the shape joins the world.
    LogCapture log;
    BoxCollider* box = StaticBox("mended", {0, 0, 0}, {1, 0, 1});
    EXPECT_FALSE(box->InWorld());
    box->SetSize({1, 1, 1});
    EXPECT_TRUE(box->InWorld());
}

TEST_F(Contacts, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    Floor();
    Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
    Rigidbody* pusher = nullptr;
    {
        Runtime::BuildScope scope(rt);
        SceneObject* o = Object("pusher", {-2, 0.5f, 0});
        o->AddComponent<BoxCollider>();
        pusher = o->AddComponent<Rigidbody>();
        pusher->SetIsKinematic(true);
    }
    Log(ball);
    for (int i = 0; i < 50; ++i) {
        pusher->GetTransform().Translate({0.06f, 0, 0});
        rt.Step(kStep);
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 1.0f, 1e-4f); // moved only by its transform
    EXPECT_GT(ball->GetTransform().Position().x, 1.4f);            // pushed ahead of it
    EXPECT_EQ(Without(lines, "enter pusher").size(), 1u);
}
