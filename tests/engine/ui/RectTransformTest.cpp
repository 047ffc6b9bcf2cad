#include "UIScene.h"

#include <cmath>
#include <functional>

using namespace Engine;
using namespace Engine::UI;
using TestSupport::UIScene;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

struct ScaleCase {
    int width, height;
    float match;
    float scale;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FitsTheReferenceResolutionToTheScreen) {
    const ScaleCase c = GetParam();
    Screen::SetSize(c.width, c.height);
    Runtime rt;
    auto* canvas = rt.CreateObject("Canvas")->AddComponent<Canvas>();
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas->Size().x, static_cast<float>(c.width) / c.scale, 1e-2f);
    EXPECT_NEAR(canvas->Size().y, static_cast<float>(c.height) / c.scale, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{540, 960, 0.5f, 0.5f},    // portrait phone
                                           ScaleCase{1080, 1920, 0.5f, 1.0f},  // the reference itself
                                           ScaleCase{1920, 1080, 0.5f, 1.0f},  // landscape desktop
                                           ScaleCase{1080, 1080, 0.5f, 0.75f}, // square: between the axes
                                           ScaleCase{2160, 1920, 0.0f, 2.0f},  // follows the width
                                           ScaleCase{1080, 960, 1.0f, 0.5f})); // follows the height

// Every rectangle is a function of the canvas size (W, H), checked at two window sizes on one scene, so a
// resize must reach every element.
class RectLayout : public UIScene {
protected:
    struct Expect {
        const char* name;
        RectTransform* rect;
        std::function<Rect(float W, float H)> canvasRect;
    };

    void Check(const std::vector<Expect>& cases) {
        const Vec2 size = canvas->Size();
        for (const Expect& e : cases)
            ExpectRect(e.rect->CanvasRect(), e.canvasRect(size.x, size.y),
                       std::string(e.name) + " at canvas " + std::to_string(size.x) + " x " +
                           std::to_string(size.y));
    }
};

TEST_F(RectLayout, AnchorsPlaceElementsAtTwoWindowSizes) {
    RectTransform& stretch = RectTransform::Of(*Element("stretch", {0, 0}, {-40, -40}));
    stretch.SetAnchors({0, 0}, {1, 1});

    RectTransform& corner = RectTransform::Of(*Element("top-right", {-10, -10}, {200, 100}));
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});

    RectTransform& strip = RectTransform::Of(*Element("bottom strip", {0, 30}, {-100, 150}));
    strip.SetAnchors({0, 0}, {1, 0});
    strip.SetPivot({0.5f, 0.0f});

    RectTransform& centre = RectTransform::Of(*Element("centre", {100, -50}, {300, 200}));

    RectTransform& inner =
        RectTransform::Of(*Element("inner top-left", {10, -10}, {50, 60}, stretch.GetSceneObject()));
    inner.SetAnchors({0, 1}, {0, 1});
    inner.SetPivot({0, 1});

    RectTransform& half =
        RectTransform::Of(*Element("inner half width", {0, 0}, {0, 80}, stretch.GetSceneObject()));
    half.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});

    const std::vector<Expect> cases = {
        {"stretch", &stretch,
         [](float W, float H) {
             return Rect{20, 20, W - 40, H - 40};
         }},
        {"top-right", &corner,
         [](float W, float H) {
             return Rect{W - 210, H - 110, 200, 100};
         }},
        {"bottom strip", &strip,
         [](float W, float) {
             return Rect{50, 30, W - 100, 150};
         }},
        {"centre", &centre,
         [](float W, float H) {
             return Rect{W / 2 - 50, H / 2 - 150, 300, 200};
         }},
        {"inner top-left", &inner,
         [](float, float H) {
             return Rect{30, H - 90, 50, 60};
         }},
        {"inner half width", &half,
         [](float W, float H) {
             return Rect{20 + 0.25f * (W - 40), H / 2 - 40, 0.5f * (W - 40), 80};
         }},
    };

    Frame();
    ASSERT_EQ(canvas->Size(), Vec2(1080, 1920));
    Check(cases);
    // Screen pixels, top-left origin: the corner element sits 5 px from the top and right edges.
    ExpectRect(corner.ScreenRect(), {435, 5, 100, 50}, "top-right on screen");

    Screen::SetSize(1920, 1080);
    Frame();
    ASSERT_EQ(canvas->Size(), Vec2(1920, 1080));
    Check(cases);
    ExpectRect(corner.ScreenRect(), {1710, 10, 200, 100}, "top-right on screen");
}

TEST_F(RectLayout, ParentScaleAndRotationCarryToChildren) {
    SceneObject* parent = Element("parent", {0, 0}, {400, 200});
    SceneObject* child = Element("child", {100, 0}, {100, 100}, parent);
    parent->GetTransform().SetLocalScale({2, 2, 1});
    // Scaled about the parent's pivot (the canvas centre): the child's centre moves 200 units right.
    ExpectRect(RectTransform::Of(*child).CanvasRect(), {540 + 200 - 100, 960 - 100, 200, 200}, "scaled");

    parent->GetTransform().SetLocalScale({1, 1, 1});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn counter-clockwise takes the child from the right of the centre to above it.
    ExpectRect(RectTransform::Of(*child).CanvasRect(), {540 - 50, 960 + 50, 100, 100}, "rotated");
    EXPECT_TRUE(RectTransform::Of(*child).ContainsPointer(Vec2(540, 1060) * canvas->ScaleFactor()));
    EXPECT_FALSE(RectTransform::Of(*child).ContainsPointer(Vec2(640, 960) * canvas->ScaleFactor()));
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
    SceneObject* obj = Element("moved", {10, 20}, {100, 100});
    RectTransform& r = RectTransform::Of(*obj);
    ExpectRect(r.CanvasRect(), {540 + 10 - 50, 960 + 20 - 50, 100, 100}, "before");

    // Code that positions an element through its Transform (local position relative to the parent's
    // pivot, which is the canvas's lower-left corner here).
    obj->GetTransform().SetLocalPosition({300, 400, 0});
    EXPECT_EQ(r.AnchoredPosition(), Vec2(300 - 540, 400 - 960));
    ExpectRect(r.CanvasRect(), {250, 350, 100, 100}, "moved");

    // The move survives a change of anchors: the offset is now from the new anchor.
    r.SetAnchors({0, 0}, {0, 0});
    ExpectRect(r.CanvasRect(), {300 - 540 - 50, 400 - 960 - 50, 100, 100}, "re-anchored");
}

TEST_F(RectLayout, SizeWithCurrentAnchorsKeepsTheStretch) {
    SceneObject* obj = Element("bar", {0, 0}, {0, 0});
    RectTransform& r = RectTransform::Of(*obj);
    r.SetAnchors({0.1f, 0.5f}, {0.9f, 0.5f});
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
    EXPECT_NEAR(r.GetRect().width, 500, 1e-3f);
    EXPECT_NEAR(r.GetRect().height, 40, 1e-3f);
    EXPECT_NEAR(r.SizeDelta().x, 500 - 0.8f * 1080, 1e-3f);
}

} // namespace
