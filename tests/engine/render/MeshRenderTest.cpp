// Meshes drawn headless: lit faces where they belong, culling, depth order, near-plane clipping.
#include "RenderScene.h"

#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"

using namespace Engine;
using TestSupport::Near;

namespace {

class MeshRender : public TestSupport::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        m_ambient = Light::Ambient();
        Light::SetAmbient({0.2f, 0.2f, 0.2f, 1.0f});
    }
    void TearDown() override { Light::SetAmbient(m_ambient); }

    // A light shining along +x (from the left of the screen).
    void LightFromLeft() {
        SceneObject* o = rt.CreateObject("sun");
        auto* light = o->AddComponent<Light>();
        light->SetColor(Colors::White);
        o->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    }
    MeshRenderer* AddMesh(const char* name, MeshPtr mesh, Vec3 position, Vec3 euler = Vec3(0.0f)) {
        SceneObject* o = rt.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetEulerAngles(euler);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(std::move(mesh));
        return r;
    }
    Rgba m_ambient;
};

} // namespace

// A white cube turned 45 degrees about y shows two faces: the left one faces the light
// (0.2 + cos 45), the right one gets ambient only; top and bottom are edge-on, the back is culled.
TEST_F(MeshRender, LitFacesAppearWhereTheyFaceTheLight) {
    LightFromLeft();
    AddMesh("cube", MeshBuilders::Box(Vec3(2.0f)), {4.5f, 8.0f, 5.0f}, {0.0f, 45.0f, 0.0f});
    Frame();
    const float lit = 0.2f + 0.70710678f;
    EXPECT_TRUE(Near(AtWorld(4.0f, 8.0f), {lit, lit, lit, 1.0f}, 3.0f));
    EXPECT_TRUE(Near(AtWorld(5.0f, 8.0f), {0.2f, 0.2f, 0.2f, 1.0f}, 3.0f));
    EXPECT_TRUE(Near(AtWorld(4.5f, 9.2f), Colors::Black)); // above the cube
    EXPECT_TRUE(Near(AtWorld(2.9f, 8.0f), Colors::Black)); // beyond its left corner (1.41 out)
}

TEST_F(MeshRender, TintAndAlphaMultiplyTheLitColour) {
    LightFromLeft();
    MeshRenderer* r = AddMesh("cube", MeshBuilders::Box(Vec3(2.0f), {1.0f, 0.5f, 1.0f, 1.0f}),
                              {4.5f, 8.0f, 5.0f}, {0.0f, 45.0f, 0.0f});
    r->GetMaterial().SetColor({1.0f, 1.0f, 0.0f, 0.5f});
    Frame();
    // Lit 0.907: red 0.907, green 0.45, blue 0; half over black.
    EXPECT_TRUE(Near(AtWorld(4.0f, 8.0f), {0.4536f, 0.2268f, 0.0f, 1.0f}, 3.0f));
}

TEST_F(MeshRender, NearerTrianglesCoverFartherOnesWhateverTheOrder) {
    // The near red box comes first in the hierarchy; the far blue one would cover it in that order.
    AddMesh("near", MeshBuilders::Box(Vec3(2.0f), Colors::Red), {4.0f, 8.0f, 2.0f});
    AddMesh("far", MeshBuilders::Box(Vec3(2.0f), Colors::Blue), {5.0f, 8.0f, 6.0f});
    Frame();
    const Rgba overlap = AtWorld(4.5f, 8.0f);
    EXPECT_GT(overlap.r, 0.1f);
    EXPECT_LT(overlap.b, 0.05f);
    EXPECT_GT(AtWorld(5.8f, 8.0f).b, 0.1f); // the far box beside it
}

TEST_F(MeshRender, MirroredScaleStillShowsTheOutside) {
    MeshRenderer* r = AddMesh("cube", MeshBuilders::Box(Vec3(2.0f)), {4.5f, 8.0f, 5.0f});
    r->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    Frame();
    EXPECT_FALSE(Near(AtWorld(4.5f, 8.0f), Colors::Black)); // the front face, not culled
}

// A floor that reaches behind a perspective camera is clipped at the near plane: the lower half of
// the picture shows it, the upper half stays background.
TEST_F(MeshRender, GeometryBehindThePerspectiveCameraIsClipped) {
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60.0f);
    camera->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    AddMesh("floor", MeshBuilders::Box({40.0f, 0.1f, 40.0f}, Colors::Green), {0.0f, -0.05f, 0.0f});
    Frame();
    EXPECT_GT(At(270, 950).g, 0.1f);
    EXPECT_GT(At(10, 700).g, 0.1f);
    EXPECT_TRUE(Near(At(270, 200), Colors::Black));
    EXPECT_TRUE(Near(At(20, 20), Colors::Black));
}

TEST_F(MeshRender, SpritesStillDrawOverAndUnderMeshesBySortingOrder) {
    AddMesh("cube", MeshBuilders::Box(Vec3(2.0f), Colors::Red), {4.5f, 8.0f, 5.0f});
    AddSprite("front", TestSupport::SolidTexture(Colors::Green), {4.5f, 8.0f}, 1, 8.0f); // half a unit
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.5f, 8.0f), Colors::Green));
    EXPECT_GT(AtWorld(5.2f, 8.0f).r, 0.1f);
}
