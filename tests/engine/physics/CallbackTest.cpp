/*
 * Checks which collision and trigger callbacks reach which objects, in what order, and what
 * happens when a callback destroys, deactivates or replaces the objects involved. The fixture
 * drops a ball onto a static ground, and a Listener on each side writes to one shared log, so the
 * order of lines is the order of calls across both objects. Tests hook onContact to act from
 * inside a callback, step until contact, and then inspect the log, the handles and the world's
 * body count.
 */
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using TestSupport::kStep;
using TestSupport::PhysicsTest;
using TestSupport::Pos2;

namespace {

// Records the physics callbacks of its object as "object.Callback(other)" lines.
struct Listener : Component {
    // Must be set before the first step, since FixedUpdate writes through it without a check.
    std::vector<std::string>* log = nullptr;
    // Optional action run at the end of a contact callback. The log line is written first, so the
    // call is on record even if the action destroys this object.
    std::function<void()> onContact;
    Collision2D last;

    void FixedUpdate() override { log->push_back(Name() + ".FixedUpdate"); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Copied so that the test can look at the collision after the step has finished.
        last = c;
        log->push_back(Name() + ".Collision(" + c.collider->Name() + ")");
        if (onContact)
            onContact();
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back(Name() + ".Trigger(" + other.Name() + ")");
        if (onContact)
            onContact();
    }
};

class CallbackTest : public PhysicsTest {
protected:
    // A static ground under a falling ball that reaches it within about half a second.
    void SetUp() override {
        // Centred at -0.5 and 1 high, so the surface is at y = 0. The ball's lower edge starts at
        // 0.5, which is the distance it falls before contact.
        ground = Box("ground", {0.0f, -0.5f}, {10.0f, 1.0f});
        groundListener = ground->GetSceneObject()->AddComponent<Listener>();
        groundListener->log = &log;
        ball = Body("ball", {0.0f, 1.0f});
        ball->GetSceneObject()->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        ballListener = ball->GetSceneObject()->AddComponent<Listener>();
        ballListener->log = &log;
    }
    // Steps until the first contact callback and returns how many steps that took.
    int StepUntilContact(int maxSteps = 100) {
        // The log is cleared before each step, so on return it holds the lines of the contact step
        // alone. Contact lines are recognised by their "(", which FixedUpdate lines don't have.
        // The result is -1 if no contact comes within maxSteps.
        for (int i = 1; i <= maxSteps; ++i) {
            log.clear();
            rt.Step(kStep);
            for (const auto& line : log)
                if (line.find('(') != std::string::npos)
                    return i;
        }
        return -1;
    }
    std::vector<std::string> log;
    BoxCollider2D* ground = nullptr;
    Rigidbody2D* ball = nullptr;
    Listener* groundListener = nullptr;
    Listener* ballListener = nullptr;
};

} // namespace

TEST_F(CallbackTest, CollisionReachesBothObjectsAfterTheStepOnce) {
    ASSERT_GT(StepUntilContact(), 0);
    // FixedUpdate of the step first, then both sides, in hierarchy order of the contact's pair.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "ground.FixedUpdate");
    EXPECT_EQ(log[1], "ball.FixedUpdate");
    EXPECT_TRUE((log[2] == "ground.Collision(ball)" && log[3] == "ball.Collision(ground)") ||
                (log[2] == "ball.Collision(ground)" && log[3] == "ground.Collision(ball)"))
        << log[2] << " " << log[3];

    const Collision2D& seenByBall = ballListener->last;
    EXPECT_EQ(seenByBall.collider, ground);
    // Null because the ground has a collider but no Rigidbody2D.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.otherCollider, ball->GetComponent<CircleCollider2D>());
    // Relative velocity is the other side's minus one's own. After falling 0.5 the ball moves at
    // about -3.1, so it sees 0 - (-3.1) = 3.1 and the ground sees -3.1.
    EXPECT_GT(seenByBall.relativeVelocity.y, 2.0f); // the ground comes up at the falling ball
    ASSERT_GE(seenByBall.contactCount, 1);
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-4f); // away from the ground
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.05f);

    const Collision2D& seenByGround = groundListener->last;
    EXPECT_EQ(seenByGround.collider, ball->GetComponent<CircleCollider2D>());
    EXPECT_EQ(seenByGround.rigidbody, ball);
    EXPECT_EQ(seenByGround.GetSceneObject(), ball->GetSceneObject());
    EXPECT_LT(seenByGround.relativeVelocity.y, -2.0f);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1e-4f);

    // Resting contact gives no more enter callbacks.
    log.clear();
    // The ball stays on the ground for this second, so a callback repeated on every touching step
    // would show in the log.
    Run(1.0f);
    for (const auto& line : log)
        EXPECT_EQ(line.find('('), std::string::npos) << line;
}

TEST_F(CallbackTest, TriggerReachesBothObjectsAndDoesNotStopTheBody) {
    // Changed after the collider was created, so the setting has to reach a shape that already
    // exists.
    ground->SetIsTrigger(true);
    ASSERT_GT(StepUntilContact(), 0);
    std::vector<std::string> contacts;
    for (const auto& line : log)
        if (line.find('(') != std::string::npos)
            contacts.push_back(line);
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_NE(std::find(contacts.begin(), contacts.end(), "ground.Trigger(ball)"), contacts.end());
    EXPECT_NE(std::find(contacts.begin(), contacts.end(), "ball.Trigger(ground)"), contacts.end());
    // At contact the ball is near y = 0.5 and falling at about 3.1, so another second without
    // resistance takes it well below -3.
    Run(1.0f);
    EXPECT_LT(Pos2(ball->GetSceneObject()).y, -3.0f); // fell through
}

TEST_F(CallbackTest, DisabledColliderTakesNoPartInCollisions) {
    ground->SetEnabled(false);
    // The listeners still log FixedUpdate during these steps, but those lines don't count as
    // contact.
    EXPECT_EQ(StepUntilContact(50), -1);
    EXPECT_LT(Pos2(ball->GetSceneObject()).y, -3.0f);
}

TEST_F(CallbackTest, CallbackDestroyingItsOwnObjectStillLetsTheOtherSideKnow) {
    int groundCalls = 0;
    ballListener->onContact = [&] { rt.Destroy(ball->GetSceneObject()); };
    groundListener->onContact = [&] { ++groundCalls; };
    // Either side may be called first. The ground must get its one call in both orders, even when
    // the ball is already destroyed.
    ASSERT_GT(StepUntilContact(), 0);
    EXPECT_EQ(groundCalls, 1);
    EXPECT_EQ(world.BodyCount(), 1); // only the ground's own body is left
    // Steps on after the destroy, so that anything left over from the ball in the world would have
    // a chance to show.
    Run(0.2f);
}

TEST_F(CallbackTest, CallbackDestroyingTheOtherObjectStopsItsCallbacks) {
    // Whichever side runs first destroys the other; the destroyed side hears nothing.
    Handle<SceneObject> ballObj(ball->GetSceneObject());
    // Handles can be tested after their object is gone, which the comparison below relies on.
    Handle<SceneObject> groundObj(ground->GetSceneObject());
    ballListener->onContact = [&] { rt.Destroy(groundObj.Get()); };
    groundListener->onContact = [&] { rt.Destroy(ballObj.Get()); };
    ASSERT_GT(StepUntilContact(), 0);
    int calls = 0;
    for (const auto& line : log)
        calls += line.find('(') != std::string::npos;
    EXPECT_EQ(calls, 1);
    // The two must differ: exactly one object survives, whichever side ran first.
    EXPECT_NE(static_cast<bool>(ballObj), static_cast<bool>(groundObj));
    Run(0.2f);
}

TEST_F(CallbackTest, CallbackDeactivatingItsObjectSkipsItsLaterComponents) {
    struct Counter : Component {
        int* calls = nullptr;
        void OnCollisionEnter2D(const Collision2D&) override { ++*calls; }
    };
    int later = 0;
    ballListener->onContact = [&] { ball->GetSceneObject()->SetActive(false); };
    // Added after the Listener, so it comes later on the same object and must be skipped once the
    // Listener has deactivated that object.
    ball->GetSceneObject()->AddComponent<Counter>()->calls = &later;
    ASSERT_GT(StepUntilContact(), 0);
    EXPECT_EQ(later, 0);
    // The ball's body has left the world, and the ground's remains.
    EXPECT_EQ(world.BodyCount(), 1);
}

TEST_F(CallbackTest, CallbackLoadingASceneStartsAFreshWorld) {
    rt.RegisterScene("next", [](Runtime& r) { r.CreateObject("fresh")->AddComponent<BoxCollider2D>(); });
    // Both sides ask for the scene, so the test doesn't depend on which callback runs first, and a
    // repeated request must still load it once.
    ballListener->onContact = [&] { rt.LoadScene("next"); };
    groundListener->onContact = [&] { rt.LoadScene("next"); };
    ASSERT_GT(StepUntilContact(), 0); // the scene changes at the end of that frame
    EXPECT_NE(rt.Find("fresh"), nullptr);
    EXPECT_EQ(rt.Find("ball"), nullptr);
    // The old world held two bodies, ground and ball. The single one now belongs to the collider
    // of the fresh object.
    EXPECT_EQ(world.BodyCount(), 1);
    Run(0.2f);
}

TEST_F(CallbackTest, ManyContactsWithDestroysInBetween) {
    // Ten balls land together; the first callback destroys all of them.
    std::vector<Handle<SceneObject>> balls;
    // The centres run from -4.5 to 4.5, one unit apart. With radius 0.4 neighbours keep a gap of
    // 0.2, and the outer ones, reaching to 4.9, are still above the ground, which ends at 5.
    for (int i = 0; i < 10; ++i) {
        auto* rb = Body("pebble", {static_cast<float>(i) - 4.5f, 2.0f});
        rb->GetSceneObject()->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        balls.emplace_back(rb->GetSceneObject());
    }
    int calls = 0;
    // The fixture's own ball is destroyed along with the pebbles, so nothing that could touch the
    // ground is left, and the count has to stay at 1.
    groundListener->onContact = [&] {
        ++calls;
        for (auto& b : balls)
            rt.Destroy(b.Get());
        rt.Destroy(ball->GetSceneObject());
    };
    Run(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.BodyCount(), 1);
}
