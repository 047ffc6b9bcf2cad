/*
 * Steps a size animation by hand and checks the rectangle it leaves behind. The width and height
 * given to it are factors on the starting size, not target sizes. One test passes them through
 * Init and follows the component until it removes itself; the other sets the fields directly on a
 * stretched child.
 */
#include "animation/UITransformAnimation.h"

#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UIScene.h"

using namespace Engine;

namespace {

class Resize : public TestSupport::UIScene {};

} // namespace

TEST_F(Resize, InitDoublesTheWidthOverHalfASecondAndLeavesTheHeight) {
    SceneObject* obj = Element("Bar", {0, 0}, {300, 80});
    auto& rect = UI::RectTransform::Of(*obj);
    obj->AddComponent<Tolvane::UI::TransformAnimation>()->Init(0.5f, 2.0f, 1.0f);

    rt.Step(0.25f);
    EXPECT_EQ(rect.Size(), Vec2(450, 80));
    // Exactly 0.5 s: the size is final, but the component goes only once the time is exceeded, one
    // frame later.
    rt.Step(0.25f);
    EXPECT_EQ(rect.Size(), Vec2(600, 80));
    EXPECT_NE(obj->GetComponent<Tolvane::UI::TransformAnimation>(), nullptr) << "not yet strictly over";
    rt.Step(0.25f);
    EXPECT_EQ(obj->GetComponent<Tolvane::UI::TransformAnimation>(), nullptr);
    rt.Step(0.25f);
    EXPECT_EQ(rect.Size(), Vec2(600, 80)) << "keeps the final size";
}

TEST_F(Resize, StartsFromTheSizeOfItsFirstFrameAndKeepsTheAnchors) {
    SceneObject* parent = Element("Row", {0, 0}, {800, 200});
    SceneObject* obj = Element("Fill", {0, 0}, {-100, 0}, parent); // stretched, 100 narrower than the row
    auto& rect = UI::RectTransform::Of(*obj);
    rect.SetAnchors({0, 0}, {1, 1});
    auto* anim = obj->AddComponent<Tolvane::UI::TransformAnimation>();
    anim->time = 1.0f;
    anim->width = 0.5f;
    anim->height = 2.0f;
    // The stretched start is 800 - 100 = 700 by 200, so the factors give 350 by 400.
    rt.Run(2, 0.5f);
    EXPECT_EQ(rect.Size(), Vec2(350, 400));
    EXPECT_EQ(rect.AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), Vec2(1, 1));
}
