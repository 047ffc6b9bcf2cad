#include "UIScene.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;
using namespace Engine::UI;
using TestSupport::UIScene;

namespace {

// A 600 x 800 scroll view in the middle of the canvas (canvas rect 240..840 x 560..1360) whose content
// stacks ten 100-unit rows: padding 20 top and bottom, 10 left and right, spacing 10, so the content
// is 1130 units tall and can scroll 330.
class ScrollList : public UIScene {
protected:
    ScrollList() {
        view = AddImage("View", {0, 0}, {600, 800})->GetSceneObject();
        scroll = view->AddComponent<ScrollRect>();
        SceneObject* contentObj = Element("Content", {0, 0}, {0, 0}, view);
        content = &RectTransform::Of(*contentObj);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        layout = contentObj->AddComponent<VerticalLayoutGroup>();
        layout->SetPadding({10, 10, 20, 20});
        layout->SetSpacing(10);
        layout->SetChildControlWidth(true);
        layout->SetFitContentHeight(true);
        scroll->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            Button* row = AddButton(("row" + std::to_string(i)).c_str(), {0, 0}, {200, 100}, contentObj);
            row->onClick.AddListener([this, i] { clicked.push_back(i); });
            rows.push_back(&RectTransform::Of(*row->GetSceneObject()));
        }
        Frame();
    }
    float Offset() { return content->CanvasRect().y + content->CanvasRect().height - 1360.0f; }
    void Drag(Vec2 from, Vec2 by, int steps = 5) {
        ScriptedInput::PointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            ScriptedInput::PointerMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        ScriptedInput::PointerUp();
        Frame();
    }

    SceneObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    VerticalLayoutGroup* layout = nullptr;
    std::vector<RectTransform*> rows;
    std::vector<int> clicked;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

TEST_F(ScrollList, StacksActiveChildrenFromTheTop) {
    EXPECT_NEAR(content->GetRect().height, 1130, 1e-3f);
    for (int i = 0; i < 10; ++i)
        ExpectRect(rows[i]->CanvasRect(), 250, 1340 - 110.0f * i - 100, 580, 100, "row " + std::to_string(i));

    // An inactive row leaves no gap; a taller row pushes the rest down.
    rows[3]->GetSceneObject()->SetActive(false);
    rows[0]->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 150);
    Frame();
    EXPECT_NEAR(content->GetRect().height, 1130 - 110 + 50, 1e-3f);
    ExpectRect(rows[1]->CanvasRect(), 250, 1340 - 160 - 100, 580, 100, "row 1 below the taller row");
    ExpectRect(rows[4]->CanvasRect(), 250, 1340 - 160 - 220 - 100, 580, 100, "row 4 in the place of row 3");

    // Rows keep their own width when the group does not control it, centred by the alignment.
    layout->SetChildControlWidth(false);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    rows[2]->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    Frame();
    ExpectRect(rows[2]->CanvasRect(), 390, 1340 - 160 - 110 - 100, 300, 100, "row 2 centred");
}

TEST_F(ScrollList, DragScrollsWithinTheEndsAndIsNoClick) {
    const Vec2 centre = ScreenPoint(view);
    Drag(centre, {0, 100}); // 100 pixels are 200 canvas units
    EXPECT_NEAR(Offset(), 200, 1e-3f);
    EXPECT_TRUE(clicked.empty());
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 200.0f / 330.0f, 1e-4f);

    Drag(centre, {0, 300});
    EXPECT_NEAR(Offset(), 330, 1e-3f) << "cannot pull past the bottom end";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-5f);
    Drag(centre, {0, -400});
    EXPECT_NEAR(Offset(), 0, 1e-3f) << "nor past the top";

    // A short movement is still a tap.
    Drag(centre, {0, 4}, 1);
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_NEAR(Offset(), 0, 1e-3f);
}

TEST_F(ScrollList, WheelScrollsTheViewUnderThePointer) {
    ScriptedInput::PointerMove(ScreenPoint(view));
    ScriptedInput::Scroll({0, -2}); // towards the player: further down the list
    Frame();
    EXPECT_NEAR(Offset(), 2 * scroll->ScrollSensitivity(), 1e-3f);
    ScriptedInput::Scroll({0, 1});
    Frame();
    EXPECT_NEAR(Offset(), scroll->ScrollSensitivity(), 1e-3f);

    // Outside the view the wheel does nothing.
    ScriptedInput::PointerMove(ScreenPoint(view) + Vec2(0, 300));
    ScriptedInput::Scroll({0, -2});
    Frame();
    EXPECT_NEAR(Offset(), scroll->ScrollSensitivity(), 1e-3f);
}

TEST_F(ScrollList, RowsOutsideTheViewAreClippedFromThePointer) {
    const Vec2 lastRow = ScreenPoint(rows[9]->GetSceneObject());
    Tap(lastRow); // below the view's bottom edge
    EXPECT_TRUE(clicked.empty());
    bool clippedDraw = false;
    for (const auto& cmd : drawList.Commands())
        clippedDraw = clippedDraw || cmd.clipped;
    EXPECT_TRUE(clippedDraw);

    scroll->SetVerticalNormalizedPosition(0.0f);
    Frame();
    EXPECT_NEAR(Offset(), 330, 1e-3f);
    Tap(ScreenPoint(rows[9]->GetSceneObject()));
    EXPECT_EQ(clicked, std::vector<int>{9});
}

} // namespace
