/*
 * Feeds colliders unusable sizes, radii and scales, and checks that each is kept out of the world
 * with one error instead of one per step. Further tests repair the scale or size and expect the
 * same component to enter the world without being added again. The last one shows that a negative
 * scale is valid, unlike a negative size or radius. Log captures are opened before the shapes are
 * made so that they see the errors.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"

#include <cmath>
#include <limits>
#include <string>

using namespace Engine;
using TestSupport::PhysicsTest;

namespace {
using ShapeTest = PhysicsTest;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One bad shape and the exact error it must produce. The circle flag picks the collider type:
// boxes use size and ignore radius, circles the reverse. Some cases add a Rigidbody2D as well, so
// rejection is tested with and without a body.
struct DegenerateCase {
    const char* label;
    bool circle;
    Vec2 size;
    float radius;
    Vec3 scale;
    bool withBody;
    const char* line;
};

// The cases cover zero, negative and NaN dimensions, a zero scale on an otherwise good shape, and
// a sliver whose width is positive but still too small. The logged text gives the size or radius
// and the scale separately, so it tells which of them is at fault.
const DegenerateCase kCases[] = {
    {"zero width",
     false,
     {0.0f, 1.0f},
     0.0f,
     {1, 1, 1},
     false,
     "BoxCollider2D on 'shape' has a degenerate shape (size 0 x 1 at scale 1 x 1); no collider was made"},
    {"negative height",
     false,
     {1.0f, -2.0f},
     0.0f,
     {1, 1, 1},
     true,
     "BoxCollider2D on 'shape' has a degenerate shape (size 1 x -2 at scale 1 x 1); no collider was made"},
    {"NaN size",
     false,
     {kNaN, 1.0f},
     0.0f,
     {1, 1, 1},
     false,
     "BoxCollider2D on 'shape' has a degenerate shape (size nan x 1 at scale 1 x 1); no collider was made"},
    {"sliver",
     false,
     {1e-4f, 1.0f},
     0.0f,
     {1, 1, 1},
     true,
     "BoxCollider2D on 'shape' has a degenerate shape (size 0.0001 x 1 at scale 1 x 1); no collider was "
     "made"},
    {"box scale 0",
     false,
     {1.0f, 1.0f},
     0.0f,
     {0, 1, 1},
     true,
     "BoxCollider2D on 'shape' has a degenerate shape (size 1 x 1 at scale 0 x 1); no collider was made"},
    {"zero radius",
     true,
     {},
     0.0f,
     {1, 1, 1},
     false,
     "CircleCollider2D on 'shape' has a degenerate shape (radius 0 at scale 1 x 1); no collider was made"},
    {"negative radius",
     true,
     {},
     -1.0f,
     {1, 1, 1},
     true,
     "CircleCollider2D on 'shape' has a degenerate shape (radius -1 at scale 1 x 1); no collider was made"},
    {"NaN radius",
     true,
     {},
     kNaN,
     {1, 1, 1},
     false,
     "CircleCollider2D on 'shape' has a degenerate shape (radius nan at scale 1 x 1); no collider was made"},
    {"circle scale 0",
     true,
     {},
     0.5f,
     {0, 0, 1},
     true,
     "CircleCollider2D on 'shape' has a degenerate shape (radius 0.5 at scale 0 x 0); no collider was made"},
};
} // namespace

TEST_F(ShapeTest, DegenerateShapesAreRejectedWithOneLine) {
    for (const DegenerateCase& c : kCases) {
        SCOPED_TRACE(c.label);
        // A new capture for each case keeps earlier errors out of the count.
        LogCapture capture;
        Collider2D* collider = nullptr;
        {
            // The scope stays open until scale, body and dimensions are all set, and closes before
            // the first step.
            Runtime::BuildScope scope(rt);
            auto* obj = rt.CreateObject("shape");
            obj->GetTransform().SetLocalScale(c.scale);
            if (c.withBody)
                obj->AddComponent<Rigidbody2D>();
            if (c.circle) {
                auto* circle = obj->AddComponent<CircleCollider2D>();
                circle->SetRadius(c.radius);
                collider = circle;
            } else {
                auto* box = obj->AddComponent<BoxCollider2D>();
                box->SetSize(c.size);
                collider = box;
            }
        }
        // Ten steps give a repeated attempt the chance to log again; the exact comparison below
        // would then fail.
        for (int i = 0; i < 10; ++i)
            rt.Step(TestSupport::kStep);
        EXPECT_EQ(capture.Texts(), std::vector<std::string>{c.line});
        // The assertion ends the test here if nothing was logged, because the next lines index the
        // first entry.
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(capture.Entries()[0].context, "shape");
        EXPECT_FALSE(collider->InWorld());
        EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
        // Every case reuses the same runtime and object name, so the old object must go before the
        // next one is made.
        rt.Destroy(collider->GetSceneObject());
    }
}

TEST_F(ShapeTest, ScaleAnimationFromZeroReportsOnceAndThenWorks) {
    LogCapture capture;
    auto* obj = rt.CreateObject("popping");
    // The scale is zero before the collider is added, so the shape is degenerate from the start.
    obj->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    auto* box = obj->AddComponent<BoxCollider2D>();
    for (int i = 0; i < 5; ++i) {
        obj->GetTransform().Translate({0.1f, 0.0f, 0.0f}); // moving while still degenerate
        rt.Step(TestSupport::kStep);
    }
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(box->InWorld());
    // The five moves of 0.1 left the object at x = 0.5. The query there must find the box straight
    // after the scale is repaired, with no step, and without a second error.
    obj->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.0f}), box);
    EXPECT_TRUE(box->InWorld());
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(ShapeTest, FixingTheSizeMakesTheCollider) {
    LogCapture capture;
    auto* box = rt.CreateObject("late")->AddComponent<BoxCollider2D>();
    // No build scope is open, so each size change acts at once: this one takes the box out of the
    // world and logs the single error, and the next puts it back.
    box->SetSize({0.0f, 0.0f});
    EXPECT_FALSE(box->InWorld());
    box->SetSize({2.0f, 2.0f});
    EXPECT_TRUE(box->InWorld());
    // A 2 x 2 box reaches 1 unit from its centre, so (0.9, 0.9) is inside; a 1 x 1 box would end
    // at 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), box);
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(ShapeTest, NegativeScaleMirrorsTheShape) {
    auto* obj = rt.CreateObject("mirrored");
    obj->GetTransform().SetLocalScale({-2.0f, 1.0f, 1.0f});
    auto* box = obj->AddComponent<BoxCollider2D>();
    box->SetOffset({1.0f, 0.0f});
    EXPECT_TRUE(box->InWorld());
    // The offset is scaled too: 1 * -2 puts the centre at x = -2. The box is 2 wide and spans -3
    // to -1, so the point at x = 2 misses it.
    EXPECT_EQ(Physics2D::OverlapPoint({-2.0f, 0.0f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0.0f}), nullptr);
}
