#include "app/EngineDemoTargeting.h"

#include "app/TargetRange.h"

#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "widgets/LaunchButton.h"
#include "widgets/MouseCursor.h"
#include "widgets/PlayerCamera.h"
#include "widgets/TargetingController.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace Engine;

namespace Tolvane {

namespace {

constexpr float kFlightSeconds = 1.0f; // a launched ball passes the chosen point after this
constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};
constexpr float kFloorSide = 80.0f;
constexpr float kRollRange = 30.0f; // a ball rolled this far from home comes back

MeshRenderer* AddMesh(SceneObject* obj, MeshPtr mesh) {
    auto* r = obj->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    return r;
}

// Owns the signal the targeting control announces its points on.
struct TargetEvents : Component {
    TargetActivatedEvent activated;
};

// Keeps the aiming line's first point on the ball, shows the arming progress, and brings back a
// ball that has flown off the floor.
struct AimHud : Component {
    Handle<TargetingController> targeting;
    Handle<LineRenderer> line;
    Handle<SceneObject> ball;
    Handle<TextMesh> label;
    Vec3 home{0.0f};
    bool announcedReady = false;

    void LateUpdate() override {
        TargetingController* t = targeting.Get();
        if (!t)
            return;
        const SceneObject* b = ball.Get();
        const Vec3 away = b ? b->GetTransform().Position() - home : Vec3(0.0f);
        if (b && (away.y < -10.0f || std::abs(away.x) > kRollRange || std::abs(away.z) > kRollRange)) {
            ball->GetTransform().SetPosition(home);
            if (auto* body = ball->GetComponent<Rigidbody>()) {
                body->SetVelocity(Vec3(0.0f));
                body->SetAngularVelocity(Vec3(0.0f));
            }
            std::printf("[%6.2fs] the ball is back\n", GetRuntime().TimeSinceStart());
        }
        if (LineRenderer* l = line.Get(); l && ball)
            l->SetPosition(0, ball->GetTransform().Position());
        if (TextMesh* text = label.Get())
            text->SetText(t->LaunchReady()
                              ? std::string("<color=#7dff9aff>Ready</color>: press, aim, release")
                              : "Arming " + std::to_string(static_cast<int>(t->LaunchTimeout() * 100.0f)) +
                                    "%");
        if (t->LaunchReady() && !announcedReady) {
            announcedReady = true;
            std::printf("[%6.2fs] targeting armed\n", GetRuntime().TimeSinceStart());
        }
    }
};

// Throws the ball so that it passes the chosen point kFlightSeconds later.
void Launch(Rigidbody* body, const Vec3& point) {
    if (!body)
        return;
    const Vec3 from = body->GetTransform().Position();
    const Vec3 velocity = (point - from) / kFlightSeconds - kGravity * (0.5f * kFlightSeconds);
    body->SetVelocity(velocity);
    std::printf("[%6.2fs] launched towards (%.2f, %.2f, %.2f)\n", body->GetRuntime().TimeSinceStart(),
                point.x, point.y, point.z);
}

// Plays a person at the pointer: waits for the arming, presses on the ball, drags up and to the
// right, releases; then presses again and holds the aim, so the last frame shows the line.
struct ScriptedAim : Component {
    Handle<TargetingController> targeting;
    Handle<SceneObject> ball;
    int frame = 0;
    int readyFrame = -1;

    Vec2 BallOnScreen() const {
        Camera* camera = Camera::Main();
        if (!camera || !ball)
            return {0.0f, 0.0f};
        const Vec3 s = camera->WorldToScreenPoint(ball->GetTransform().Position());
        return {s.x, s.y};
    }
    void Update() override {
        TargetingController* t = targeting.Get();
        if (!t)
            return;
        if (readyFrame < 0) {
            if (t->LaunchReady())
                readyFrame = frame;
            ++frame;
            return;
        }
        const int f = frame++ - readyFrame;
        const Vec2 start = BallOnScreen();
        if (f == 1 || f == 60) {
            ScriptedInput::PointerDown(start);
            std::printf("[%6.2fs] aiming\n", GetRuntime().TimeSinceStart());
        } else if ((f > 1 && f < 30) || f > 60) {
            const float k = static_cast<float>(std::min(f > 60 ? f - 60 : f, 28)) / 28.0f;
            ScriptedInput::PointerMove(start + Vec2(160.0f, 140.0f) * k);
        } else if (f == 30) {
            ScriptedInput::PointerUp();
        }
    }
};

} // namespace

void BuildTargetingScene(Runtime& r, bool scripted) {
    auto* camObject = r.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(55.0f);
    camera->SetBackgroundColor({0.07f, 0.08f, 0.14f, 1.0f});

    auto* sun = r.CreateObject("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    Light::SetAmbient({0.3f, 0.3f, 0.36f, 1.0f});

    auto* floor = r.CreateObject("floor");
    // Thick, so a fast ball cannot pass through it in one physics step.
    floor->GetTransform().SetPosition({0.0f, -2.0f, 0.0f});
    AddMesh(floor, MeshBuilders::Box({kFloorSide, 4.0f, kFloorSide}, {0.3f, 0.36f, 0.46f, 1.0f}));
    floor->AddComponent<BoxCollider>()->SetSize({kFloorSide, 4.0f, kFloorSide});

    auto* ball = r.CreateObject("ball");
    ball->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    AddMesh(ball, MeshBuilders::Sphere(0.5f, 20, {1.0f, 0.55f, 0.25f, 1.0f}));
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* body = ball->AddComponent<Rigidbody>();
    ball->AddComponent<LaunchButton>();

    // The follow camera starts on its goal offset, behind and above the ball.
    auto* follow = camObject->AddComponent<PlayerCamera>();
    follow->target = ball;
    follow->position = {0.0f, 0.0f, -1.0f};
    follow->distance = 12.0f;
    follow->height = 3.0f;
    follow->current = {0.0f, 3.0f, -12.0f};
    camObject->GetTransform().SetPosition(ball->GetTransform().Position() + follow->current);
    camObject->GetTransform().LookAt(ball->GetTransform().Position());

    // Points are picked on the plane through the ball facing the camera.
    auto* plane = r.CreateObject("target plane");
    plane->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});

    auto* lineObj = r.CreateObject("aim line");
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetWidth(0.12f);
    line->SetColor({1.0f, 0.9f, 0.35f, 1.0f});
    line->SetEnabled(false);

    // Shown from the first launch on, where the point was chosen.
    auto* reticle = r.CreateObject("reticle");
    AddMesh(reticle, MeshBuilders::Box({0.6f, 0.6f, 0.05f}, {0.4f, 1.0f, 0.6f, 1.0f}));
    reticle->SetActive(false);

    // Where the scripted aim points, so its launch hits.
    BuildTargetRange(r, {2.1f, 2.4f, 0.0f}, 0.5f);

    auto* cursor = r.CreateObject("cursor");
    AddMesh(cursor, MeshBuilders::Sphere(0.15f, 12, {0.6f, 0.85f, 1.0f, 1.0f}));
    cursor->AddComponent<MouseCursor>();

    auto* controlObj = r.CreateObject("targeting");
    auto* targeting = controlObj->AddComponent<TargetingController>();
    auto* activated = controlObj->AddComponent<TargetEvents>();
    targeting->mainCamera = camera;
    targeting->lineRenderer = line;
    targeting->targetPlane = plane;
    targeting->targetRedical = reticle;
    targeting->launchDelay = 0.8f;
    targeting->targetActivatedEvent = &activated->activated;
    Handle<Rigidbody> bodyHandle = body;
    Handle<SceneObject> reticleHandle = reticle;
    activated->activated.AddListener([bodyHandle, reticleHandle](Vec3 point) {
        if (SceneObject* mark = reticleHandle.Get())
            mark->SetActive(true);
        Launch(bodyHandle.Get(), point);
    });

    // The arming progress, riding with the camera above the ball.
    auto* label = r.CreateObject("label", camObject)->AddComponent<TextMesh>();
    label->GetTransform().SetLocalPosition({0.0f, 3.6f, 9.0f});
    label->SetFontSize(48);
    label->SetCharacterSize(0.28f);
    label->SetAnchor(TextAnchor::MiddleCenter);

    auto* hud = controlObj->AddComponent<AimHud>();
    hud->targeting = targeting;
    hud->line = line;
    hud->ball = ball;
    hud->label = label;
    hud->home = ball->GetTransform().Position();

    if (scripted) {
        auto* script = controlObj->AddComponent<ScriptedAim>();
        script->targeting = targeting;
        script->ball = ball;
    }
}

} // namespace Tolvane
