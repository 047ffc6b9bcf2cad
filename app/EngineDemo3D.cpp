/*
 * Builds a small physics showcase in one call and leaves the runtime to animate it. The camera,
 * light, floor, turning model and trigger zone are created first, then four bodies that start
 * above the zone and drop through it onto the floor. Visible shape and physical shape are separate
 * components on an object, so their sizes have to be kept in step by hand. The label comes last
 * because it copies the rotation the camera was given at the start.
 */
#include "app/EngineDemo3D.h"

#include "engine/core/Log.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshObj.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

#include <cstdio>

using namespace Engine;

namespace Tolvane {

namespace {

// Turns its object about the vertical axis.
struct Turn : Component {
    float degreesPerSecond = 25.0f;
    void Update() override {
        // Scaling by the frame time keeps the speed independent of the frame rate: at 25 degrees
        // per second a full turn takes 14.4 seconds.
        GetTransform().Rotate({0.0f, degreesPerSecond * GetRuntime().DeltaTime(), 0.0f});
    }
};

// Prints the physics callbacks its object receives.
struct CallbackLog : Component {
    // A null collider prints as "?", so a callback without a partner still gives a line.
    void Print(const char* what, const Collider* other) const {
        std::printf("[%6.2fs] '%s' %s '%s'\n", GetRuntime().TimeSinceStart(), Name().c_str(), what,
                    other ? other->Name().c_str() : "?");
    }
    void OnCollisionEnter(const Collision& c) override {
        // The contact array is read only when it holds something; with no contacts the line shows
        // the point (0.00, 0.00, 0.00).
        const Vec3 p = c.contactCount > 0 ? c.contacts[0].point : Vec3(0.0f);
        std::printf("[%6.2fs] '%s' hits '%s' at (%.2f, %.2f, %.2f), %.2f m/s\n",
                    GetRuntime().TimeSinceStart(), Name().c_str(),
                    c.collider ? c.collider->Name().c_str() : "?", p.x, p.y, p.z,
                    glm::length(c.relativeVelocity));
    }
    void OnCollisionExit(const Collision& c) override { Print("leaves", c.collider); }
    void OnTriggerEnter(Collider& other) override { Print("is entered by", &other); }
    void OnTriggerExit(Collider& other) override { Print("is left by", &other); }
};

// The tint goes on the renderer's material, apart from any colour built into the mesh. The object
// must not be null.
MeshRenderer* AddMesh(SceneObject* obj, MeshPtr mesh, const Rgba& tint = Colors::White) {
    auto* r = obj->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->GetMaterial().SetColor(tint);
    return r;
}

} // namespace

void BuildDemoScene3D(Runtime& r, const std::string& modelPath) {
    auto* camObject = r.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(50.0f);
    camera->SetBackgroundColor({0.07f, 0.08f, 0.14f, 1.0f});
    camObject->GetTransform().SetPosition({0.0f, 6.0f, -17.0f});
    camObject->GetTransform().LookAt({0.0f, 2.5f, 0.0f});

    auto* sun = r.CreateObject("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    // Ambient light is set on the Light class, not on the sun object.
    Light::SetAmbient({0.28f, 0.28f, 0.34f, 1.0f});

    auto* floor = r.CreateObject("floor");
    // Half the 0.5 thickness below zero, which puts the floor's upper face at y = 0.
    floor->GetTransform().SetPosition({0.0f, -0.25f, 0.0f});
    AddMesh(floor, MeshBuilders::Box({12.0f, 0.5f, 8.0f}, {0.35f, 0.4f, 0.5f, 1.0f}));
    floor->AddComponent<BoxCollider>()->SetSize({12.0f, 0.5f, 8.0f});
    floor->AddComponent<CallbackLog>();

    // The model: an OBJ file, or the built-in hull when the file cannot be read.
    std::string error;
    MeshPtr model = LoadObjFile(modelPath, error);
    if (!model)
        model = MeshBuilders::Hull(3.5f, 1.4f, 0.8f, 10, {0.8f, 0.7f, 0.5f, 1.0f});
    auto* ship = r.CreateObject("ship");
    // The model gets no collider or Rigidbody, so it only turns in place and takes no part in the
    // physics.
    ship->GetTransform().SetPosition({0.0f, 6.2f, 2.0f});
    ship->GetTransform().SetEulerAngles({-15.0f, 0.0f, 0.0f});
    AddMesh(ship, model);
    ship->AddComponent<Turn>();

    // A zone the falling bodies pass through.
    auto* zone = r.CreateObject("zone");
    zone->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    auto* zoneCollider = zone->AddComponent<BoxCollider>();
    zoneCollider->SetSize({5.0f, 1.0f, 3.0f});
    // As a trigger the zone reports bodies without stopping them. It spans y 1.5 to 2.5, x -2.5 to
    // 2.5 and z -1.5 to 1.5.
    zoneCollider->SetIsTrigger(true);
    // The box colour is opaque; the tint's alpha of 0.18 is what makes the zone see-through.
    AddMesh(zone, MeshBuilders::Box({5.0f, 1.0f, 3.0f}, {0.4f, 0.9f, 0.6f, 1.0f}), {1.0f, 1.0f, 1.0f, 0.18f});
    zone->AddComponent<CallbackLog>();

    struct Drop {
        const char* name;
        Vec3 position;
        int shape; // 0 box, 1 sphere, 2 gem on a capsule
        Rgba color;
    };
    // Every start lies over the zone's footprint and clear of its top at 2.5: the lowest, the red
    // box at y = 4, reaches at most 0.87 below its centre when tilted. The differing heights
    // spread out the arrivals.
    const Drop drops[] = {
        {"red box", {-1.0f, 4.0f, 0.0f}, 0, {0.95f, 0.35f, 0.3f, 1.0f}},
        {"blue ball", {0.6f, 5.0f, 0.4f}, 1, {0.3f, 0.6f, 1.0f, 1.0f}},
        {"gold box", {-0.2f, 7.0f, -0.3f}, 0, {1.0f, 0.8f, 0.3f, 1.0f}},
        {"green gem", {1.4f, 8.5f, 0.0f}, 2, {0.4f, 0.95f, 0.5f, 1.0f}},
    };
    for (const Drop& d : drops) {
        // One scope per drop, closing at the end of the pass, when mesh, collider, Rigidbody and
        // CallbackLog are all attached.
        Runtime::BuildScope scope(r);
        auto* obj = r.CreateObject(d.name);
        obj->GetTransform().SetPosition(d.position);
        obj->GetTransform().SetEulerAngles({20.0f, 35.0f, 10.0f});
        if (d.shape == 0) {
            AddMesh(obj, MeshBuilders::BevelledBox(Vec3(1.0f), 0.12f, d.color));
            obj->AddComponent<BoxCollider>();
        } else if (d.shape == 1) {
            AddMesh(obj, MeshBuilders::Sphere(0.5f, 16, d.color));
            obj->AddComponent<SphereCollider>();
        } else {
            AddMesh(obj, MeshBuilders::Gem(0.5f, 1.0f, 8, d.color));
            // A capsule approximates the faceted gem, with radius 0.45 against the 0.5 given to
            // the mesh.
            auto* capsule = obj->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.45f);
            capsule->SetHeight(1.0f);
        }
        // Only the drops get a Rigidbody; the floor and zone have none and stay where they are
        // placed.
        obj->AddComponent<Rigidbody>();
        obj->AddComponent<CallbackLog>();
    }

    auto* label = r.CreateObject("label")->AddComponent<TextMesh>();
    label->GetTransform().SetPosition({0.0f, 9.5f, 0.0f});
    // Copied once, after the camera's LookAt, so the text is parallel to the view; it would not
    // follow a camera that turned later.
    label->GetTransform().SetRotation(camObject->GetTransform().Rotation());
    label->SetFontSize(48);
    label->SetCharacterSize(0.6f);
    label->SetAnchor(TextAnchor::MiddleCenter);
    label->SetText("<color=#ffd75aff>Tolvane</color> 3D demo");
}

} // namespace Tolvane
