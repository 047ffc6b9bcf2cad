#include "UIScene.h"

#include "engine/ui/GUI.h"

using namespace Engine;
using namespace Engine::UI;
using TestSupport::UIScene;

namespace {

// A debug control as a component draws it: every frame in the immediate-mode pass.
struct DebugButton : Component {
    Rect rect{20, 40, 200, 80}; // screen pixels from the top-left
    int clicks = 0;
    void OnGUI() override {
        if (GUI::Button(rect, "Skip <color=yellow>level</color>"))
            ++clicks;
    }
};

class DebugGui : public UIScene {
protected:
    DebugGui() {
        debug = rt.CreateObject("Debug")->AddComponent<DebugButton>();
        // A retained button right under the debug button (canvas units: twice the pixels, y up).
        under = AddButton("Under", {0, 0}, {600, 400});
        auto& r = RectTransform::Of(*under->GetSceneObject());
        r.SetAnchors({0, 1}, {0, 1});
        r.SetPivot({0, 1});
        under->onClick.AddListener([this] { ++underClicks; });
        Frame();
    }
    // A point of the debug rectangle (top-left pixels) as the pointer gives it (lower-left pixels).
    static Vec2 Pointer(float x, float y) { return {x, 960.0f - y}; }

    DebugButton* debug = nullptr;
    Button* under = nullptr;
    int underClicks = 0;
};

TEST_F(DebugGui, ClicksInTheFrameOfTheReleaseAndKeepsThePressFromTheUi) {
    Tap(Pointer(100, 80));
    EXPECT_EQ(debug->clicks, 1);
    EXPECT_EQ(underClicks, 0);
    EXPECT_TRUE(events.IsPointerOverUI());

    ScriptedInput::PointerDown(Pointer(100, 80));
    Frame();
    ScriptedInput::PointerUp(Pointer(400, 80)); // released outside the debug button
    Frame();
    EXPECT_EQ(debug->clicks, 1);

    // Beside the debug button the retained one gets the pointer again.
    Tap(Pointer(250, 150));
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(debug->clicks, 1);
}

TEST_F(DebugGui, DrawsItsBackgroundAtTheRectangle) {
    // The GUI pass draws after the retained UI: its first quad covers exactly the rectangle.
    bool found = false;
    const auto& v = drawList.Vertices();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4)
        if (v[i].position == Vec2(20, 40) && v[i + 2].position == Vec2(220, 120))
            found = true;
    EXPECT_TRUE(found);
}

} // namespace
