// Every transform animation advances with scaled time: at time scale 0 nothing moves or turns.
#include "animation/AnimateTransform.h"
#include "animation/DelayedMoveTo.h"
#include "animation/DelayedMoveToTransform.h"
#include "animation/RandomTransformAnimation.h"
#include "animation/RotateAround.h"
#include "animation/Rotator.h"
#include "animation/TransformAnimations.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Engine;
using namespace Tolvane;

// Runs the same check on each animation in a Runtime of its own: settle, record the pose, play
// paused frames, compare, then resume. The last part matters because a wrongly configured
// animation would also stand still and pass the paused check.
TEST(PausedAnimations, NothingMovesWhileTheTimeScaleIsZero) {
    struct Case {
        std::string name;
        // Adds and configures the animation on the first object. `goal` is for the animation that
        // follows another object; the others ignore it.
        std::function<void(SceneObject&, SceneObject& goal)> add;
    };
    const Case cases[] = {
        {"TransformAnimations",
         [](SceneObject& o, SceneObject&) {
             auto* a = o.AddComponent<TransformAnimations>();
             TransformAnimation move;
             move.to = {5, 0, 0};
             TransformAnimation turn;
             turn.animationType = AnimationType::ROTATION;
             turn.to = {0, 0, 90};
             // Steps run in list order and the move lasts its default 1 s, so the single 0.25 s
             // step after resuming falls within the move.
             a->animations = {move, turn};
         }},
        {"AnimateTransform",
         [](SceneObject& o, SceneObject&) {
             auto* a = o.AddComponent<AnimateTransform>();
             a->to = {5, 0, 0};
             a->duration = 1.0f;
         }},
        {"RandomTransformAnimation",
         [](SceneObject& o, SceneObject&) {
             auto* a = o.AddComponent<RandomTransformAnimation>();
             a->to = {{5, 0, 0}};
             a->duration = 1.0f;
             // The reset draws the end point to move to. With one entry in `to` the draw has a
             // single possible result.
             a->ResetTrigger();
         }},
        {"DelayedMoveTo",
         [](SceneObject& o, SceneObject&) {
             auto* a = o.AddComponent<DelayedMoveTo>();
             a->moveTo = {5, 0, 0};
             a->speed = 0.5f;
         }},
        {"DelayedMoveToTransform",
         [](SceneObject& o, SceneObject& goal) {
             auto* a = o.AddComponent<DelayedMoveToTransform>();
             a->target = &goal;
             a->speed = 0.5f;
         }},
        {"RotateAround",
         [](SceneObject& o, SceneObject&) {
             auto* a = o.AddComponent<RotateAround>();
             a->distance = 1.0f;
             a->speed = 1.0f;
         }},
        {"Rotator",
         [](SceneObject& o, SceneObject&) {
             o.AddComponent<Rotator>()->axis = {10, 20, 30};
         }},
    };
    for (const Case& c : cases) {
        Runtime rt;
        SceneObject* goal = rt.CreateObject("goal");
        goal->GetTransform().SetPosition({5, 0, 0});
        SceneObject* obj = rt.CreateObject(c.name);
        c.add(*obj, *goal);
        rt.SetTimeScale(0.0f);
        rt.Run(2, 0.25f); // first frames: starts may place the object
        // The pose is taken only after those frames because RotateAround, for one, jumps onto its
        // circle on its first frame even while time stands still.
        const Vec3 position = obj->GetTransform().Position();
        const Quat rotation = obj->GetTransform().Rotation();
        rt.Run(6, 0.25f);
        EXPECT_EQ(obj->GetTransform().Position(), position) << c.name;
        EXPECT_EQ(obj->GetTransform().Rotation(), rotation) << c.name;
        rt.SetTimeScale(1.0f);
        rt.Step(0.25f);
        // Either change is enough, since Rotator turns without moving and others move without
        // turning.
        EXPECT_TRUE(obj->GetTransform().Position() != position || obj->GetTransform().Rotation() != rotation)
            << c.name << " resumes";
    }
}
