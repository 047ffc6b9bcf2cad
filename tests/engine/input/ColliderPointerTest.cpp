/*
 * Drives scripted mouse and touch input through whole frames and checks which objects receive
 * pointer callbacks, in what order and in which frame. Each test places boxes before a fixed
 * camera, queues input at a world position turned into pixels, then runs a frame to have it
 * handled. Recorder components append to one shared log, which Take hands over and empties between
 * phases. Frame numbers in the expected lines count from the start of the test, so adding or
 * removing a Frame call shifts those after it.
 */
#include "InputFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

#include <string>
#include <vector>

using namespace Engine;
using TestSupport::InputTest;

namespace {

// Writes "object.Event@frame" for each pointer callback; Update lines show where the frame's
// pointer events fall relative to the frame's Update.
struct Recorder : Component {
    // Points to the fixture's log and is not owned. It must be set before the first callback,
    // because Line uses it unchecked.
    std::vector<std::string>* log = nullptr;
    bool logUpdates = false;
    void Line(const char* what) {
        log->push_back(Name() + "." + what + "@" + std::to_string(GetRuntime().FrameCount()));
    }
    void OnPointerDown() override { Line("Down"); }
    void OnPointerDrag() override { Line("Drag"); }
    void OnPointerUp() override { Line("Up"); }
    void Update() override {
        if (logUpdates)
            Line("Update");
    }
};

// Stands in for the UI's event system: runs between the platform input and the collider events
// and claims every press while `capturing`.
struct UiStandIn : Subsystem {
    bool capturing = true;
    int Order() const override { return 0; }
    // Claims the pointer in the frame the button goes down and does nothing while it is held, so
    // later silence has to come from the press having been taken.
    void Input() override {
        if (capturing && Engine::Input::GetMouseButtonDown(0))
            Engine::Input::SetPointerCapturedByUI(true);
    }
};

// A 9 x 16 world seen by the main camera from z = -1: world (x, y) is screen pixel (60 x, 60 y).
class ColliderPointerTest : public InputTest {
protected:
    // The base SetUp runs first, before this one adds to the scene. The orthographic size is half
    // the view's height, so 8 shows 16 units, and centring the camera at (4.5, 8) puts world (0,
    // 0) in the lower left corner.
    void SetUp() override {
        InputTest::SetUp();
        SceneObject* camObj = rt.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camera = camObj->AddComponent<Camera>();
        camera->SetOrthographicSize(8.0f);
        camObj->GetTransform().SetPosition({4.5f, 8.0f, -1.0f});
    }
    // The position is the centre of the box, so the default size at (2, 2) covers 1.5 to 2.5 on
    // both axes.
    SceneObject* Box(const char* name, Vec3 pos, Vec2 size = {1.0f, 1.0f}) {
        Runtime::BuildScope scope(rt);
        SceneObject* obj = rt.CreateObject(name);
        obj->GetTransform().SetPosition(pos);
        obj->AddComponent<BoxCollider2D>()->SetSize(size);
        obj->AddComponent<Recorder>()->log = &log;
        return obj;
    }
    // Asks the camera for the pixel instead of multiplying by 60, so (2.2, 1.8) becomes about
    // (132, 108) through the same projection the engine uses.
    Vec2 At(Vec2 world) const {
        const Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    // Swapping leaves the log empty, so the next check sees just what happened after this call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    PhysicsWorld2D world{rt};
    Camera* camera = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(ColliderPointerTest, PressDragEveryHeldFrameThenReleaseInOrder) {
    Box("piece", {2.0f, 2.0f, 0.0f})->GetComponent<Recorder>()->logUpdates = true;
    Frame();
    // Drops the Update line of frame 1, so the expected list starts with the press.
    Take();
    ScriptedInput::PointerDown(At({2.2f, 1.8f}));
    Frame();                                       // frame 2
    ScriptedInput::PointerMove(At({6.0f, 10.0f})); // off the collider: the drag goes on
    Frame();
    Frame(); // held without moving
    ScriptedInput::PointerUp();
    Frame(); // frame 5
    Frame();
    // Within a frame the pointer event comes before Update. The release frame gets Up without a
    // Drag, and frame 6 shows that nothing follows it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"piece.Down@2", "piece.Update@2", "piece.Drag@3",
                                                "piece.Update@3", "piece.Drag@4", "piece.Update@4",
                                                "piece.Up@5", "piece.Update@5", "piece.Update@6"}));
}

TEST_F(ColliderPointerTest, EveryComponentOfThePressedObjectHearsIt) {
    SceneObject* piece = Box("piece", {2.0f, 2.0f, 0.0f});
    // Both recorders share the object's name, so each event shows up as two equal lines, with both
    // presses before either release.
    auto* second = piece->AddComponent<Recorder>();
    second->log = &log;
    ScriptedInput::Tap(At({2.0f, 2.0f}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"piece.Down@1", "piece.Down@1", "piece.Up@1", "piece.Up@1"}))
        << "a tap within one frame is a press then a release, no drag";
}

TEST_F(ColliderPointerTest, PressGoesToTheTopmostColliderOnly) {
    struct Case {
        const char* why;
        float lowerZ, upperZ;
    };
    // "lower" comes first in hierarchy order; the camera looks along +z from z = -1.
    const Case cases[] = {
        {"nearer the camera", 0.0f, -0.5f},
        {"same depth: later in hierarchy order draws on top", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SceneObject* lower = Box("lower", {3.0f, 3.0f, c.lowerZ}, {2.0f, 2.0f});
        SceneObject* upper = Box("upper", {3.5f, 3.0f, c.upperZ}, {2.0f, 2.0f});
        // At x = 3.2 the tap hits both boxes: lower spans 2 to 4 and upper spans 2.5 to 4.5.
        ScriptedInput::Tap(At({3.2f, 3.0f}));
        Frame();
        const std::vector<std::string> got = Take();
        // One press and one release mean that a single object was hit; events for both boxes would
        // give four lines.
        ASSERT_EQ(got.size(), 2u) << c.why;
        // Cuts off the frame number, which differs from one case to the next.
        EXPECT_EQ(got[0].substr(0, got[0].find('@')), "upper.Down") << c.why;
        rt.Destroy(lower);
        rt.Destroy(upper);
        // The next case puts new boxes on the same spot, so a frame runs here to let the destroyed
        // ones go first.
        Frame();
    }
    // Nearer the camera wins over hierarchy order too.
    Box("front", {3.0f, 3.0f, -0.5f});
    // Created later, so it would win at equal depth, but it lies farther from the camera.
    Box("back", {3.0f, 3.0f, 0.5f});
    ScriptedInput::Tap(At({3.0f, 3.0f}));
    Frame();
    const std::vector<std::string> got = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].substr(0, got[0].find('@')), "front.Down");
}

// The target is chosen at the press and not looked up again, so moving onto the box while holding
// gives it neither Drag nor Up.
TEST_F(ColliderPointerTest, PressOnNothingIsNoPressEvenIfTheDragReachesACollider) {
    Box("piece", {2.0f, 2.0f, 0.0f});
    ScriptedInput::PointerDown(At({7.0f, 12.0f}));
    Frame();
    ScriptedInput::PointerMove(At({2.0f, 2.0f}));
    Frame();
    ScriptedInput::PointerUp();
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ColliderPointerTest, IgnoreRaycastLayerIsPassedThrough) {
    Box("cell", {4.0f, 4.0f, 0.0f});
    // At z = -0.5 the glass is nearer than the cell and would take the press if its layer were not
    // skipped.
    Box("glass", {4.0f, 4.0f, -0.5f})->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    ScriptedInput::Tap(At({4.0f, 4.0f}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"cell.Down@1", "cell.Up@1"}));
}

TEST_F(ColliderPointerTest, UiCaptureBlocksTheColliderPressForThatPressOnly) {
    UiStandIn ui;
    rt.AddSubsystem(&ui);
    Box("piece", {2.0f, 2.0f, 0.0f});
    ScriptedInput::PointerDown(At({2.0f, 2.0f}));
    Frame();
    Frame();
    ScriptedInput::PointerUp();
    Frame();
    EXPECT_TRUE(Take().empty()) << "a press the UI took gives the collider no press, drag or release";

    ui.capturing = false; // the capture does not outlive its frame
    ScriptedInput::PointerDown(At({2.0f, 2.0f}));
    Frame();
    ScriptedInput::PointerUp();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"piece.Down@4", "piece.Up@5"}));
    rt.RemoveSubsystem(&ui);
}

// A touch is also reported as mouse input. If both were counted, the log would show a second Down
// in frame 1.
TEST_F(ColliderPointerTest, TouchPressesOnceDespiteItsMouseEchoes) {
    Box("piece", {2.0f, 2.0f, 0.0f});
    ScriptedInput::TouchDown(At({2.0f, 2.0f}));
    Frame();
    ScriptedInput::TouchMove(At({3.0f, 3.0f}));
    Frame();
    ScriptedInput::TouchUp(At({3.0f, 3.0f}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"piece.Down@1", "piece.Drag@2", "piece.Up@3"}));
}

TEST_F(ColliderPointerTest, FallingBodyIsFoundWhereItIsNow) {
    SceneObject* ball = nullptr;
    {
        Runtime::BuildScope scope(rt);
        ball = rt.CreateObject("ball");
        ball->GetTransform().SetPosition({4.0f, 10.0f, 0.0f});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        ball->AddComponent<Recorder>()->log = &log;
    }
    Frame(30); // half a second: about 1.2 units down
    // The ball has a radius of 0.5 and has dropped about 1.2, so its top edge is below the
    // starting point.
    ScriptedInput::Tap(At({4.0f, 10.0f}));
    Frame();
    EXPECT_TRUE(Take().empty()) << "no longer where it started";
    const Vec3 now = ball->GetTransform().Position();
    // The ball falls a little further during this frame, but by far less than its radius, so its
    // last known centre still hits it.
    ScriptedInput::Tap(At({now.x, now.y}));
    Frame();
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(ColliderPointerTest, ObjectDestroyedWhileHeldHearsNothingMore) {
    struct DestroyOnDown : Component {
        void OnPointerDown() override { GetRuntime().Destroy(GetSceneObject()); }
    };
    SceneObject* piece = Box("piece", {2.0f, 2.0f, 0.0f});
    // Sits between two recorders: the one added by Box hears the press before the object is
    // destroyed, and the one added next must not hear it.
    piece->AddComponent<DestroyOnDown>();
    piece->AddComponent<Recorder>()->log = &log; // after the destroyer: never called
    ScriptedInput::PointerDown(At({2.0f, 2.0f}));
    Frame();
    Frame();
    ScriptedInput::PointerUp();
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"piece.Down@1"});
    EXPECT_EQ(input.PointerEvents().PressedObject(), nullptr);

    // A fresh object at the same spot shows that the destroyed target does not block the next
    // press.
    Box("next", {2.0f, 2.0f, 0.0f});
    ScriptedInput::Tap(At({2.0f, 2.0f}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"next.Down@4", "next.Up@4"}));
}

TEST_F(ColliderPointerTest, DeactivatedWhileHeldGetsNoDragOrRelease) {
    SceneObject* piece = Box("piece", {2.0f, 2.0f, 0.0f});
    ScriptedInput::PointerDown(At({2.0f, 2.0f}));
    Frame();
    // The object still exists here, unlike in the test above, so being inactive is enough to end
    // the drag and suppress the release.
    piece->SetActive(false);
    Frame();
    ScriptedInput::PointerUp();
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"piece.Down@1"});
}

TEST_F(ColliderPointerTest, NoMainCameraMeansNoColliderPress) {
    Box("piece", {2.0f, 2.0f, 0.0f});
    // With its camera switched off the scene has no way to turn a pixel into a world position, so
    // the tap finds no target.
    camera->SetEnabled(false);
    ScriptedInput::Tap(At({2.0f, 2.0f}));
    Frame();
    EXPECT_TRUE(Take().empty());
}
