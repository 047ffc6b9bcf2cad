/*
 * Checks what a group component does to the UI elements below it: its alpha multiplies into the
 * drawn colours, and switching off its interaction disables the buttons. The tests build small
 * trees on the shared UI scene, run a frame and then look at the vertices in the draw list, the
 * effective colours or the button states. A change to a group is followed by a new frame before
 * the drawn output is read again.
 */
#include "UIScene.h"

#include "engine/ui/CanvasGroup.h"

using namespace Engine;
using namespace Engine::UI;
using TestSupport::UIScene;

namespace {

class CanvasGroups : public UIScene {
protected:
    // The alpha each image was drawn with in the last frame, in drawing order (four vertices each).
    std::vector<float> DrawnAlphas() const {
        std::vector<float> out;
        // The first vertex stands for its whole image, so this holds only while images are drawn
        // as plain quads and nothing else adds vertices to the list.
        for (std::size_t i = 0; i < drawList.Vertices().size(); i += 4)
            out.push_back(drawList.Vertices()[i].color.a);
        return out;
    }
};

TEST_F(CanvasGroups, AlphaMultipliesIntoEveryChildAndNestedGroupsMultiply) {
    SceneObject* panel = Element("panel", {0, 0}, {800, 800});
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    Image* background = panel->AddComponent<Image>();
    SceneObject* row = Element("row", {0, 0}, {600, 200}, panel);
    row->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* icon = AddImage("icon", {0, 0}, {100, 100}, row);
    // The icon sits under both groups: 0.8 * 0.5 * 0.5 = 0.2. The image outside has the same
    // colour but no group above it, so it keeps 0.8.
    icon->SetColor({1, 1, 1, 0.8f});
    Image* sibling = AddImage("sibling", {0, 300}, {100, 100}, panel);
    Image* outside = AddImage("outside", {0, 700}, {100, 100});
    outside->SetColor({1, 1, 1, 0.8f});
    Frame();
    const std::vector<float> expected{0.5f, 0.2f, 0.5f, 0.8f}; // background, icon, sibling, outside
    const std::vector<float> drawn = DrawnAlphas();
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_NEAR(drawn[i], expected[i], 1e-6f) << i;
    // The effective colour is asked for as well, so that it cannot drift from what was really
    // drawn.
    EXPECT_NEAR(icon->EffectiveColor().a, 0.2f, 1e-6f);
    EXPECT_NEAR(background->EffectiveColor().a, 0.5f, 1e-6f);
    EXPECT_NEAR(sibling->EffectiveColor().a, 0.5f, 1e-6f);

    // A disabled group has no effect; a group at alpha 0 draws nothing of its branch.
    outer->SetEnabled(false);
    Frame();
    // With the outer group off, only the row's group still counts for the icon, at index 1: 0.8 *
    // 0.5 = 0.4.
    EXPECT_NEAR(DrawnAlphas().at(1), 0.4f, 1e-6f);
    outer->SetEnabled(true);
    outer->SetAlpha(0.0f);
    Frame();
    // The three images under the panel are missing from the list altogether, not present with
    // alpha 0.
    EXPECT_EQ(DrawnAlphas(), std::vector<float>{0.8f});
}

TEST_F(CanvasGroups, AlphaIsClamped) {
    auto* g = canvasObject->AddComponent<CanvasGroup>();
    g->SetAlpha(1.5f);
    EXPECT_EQ(g->Alpha(), 1.0f);
    g->SetAlpha(-1.0f);
    EXPECT_EQ(g->Alpha(), 0.0f);
}

TEST_F(CanvasGroups, ANonInteractableGroupDisablesEveryControlBelowIt) {
    SceneObject* panel = Element("panel", {0, 0}, {800, 800});
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* a = AddButton("a", {0, 200}, {300, 120}, panel);
    Button* b = AddButton("b", {0, -200}, {300, 120}, panel);
    // This button has no group above it and serves as the control case: it must stay usable while
    // the other two are disabled.
    Button* free = AddButton("free", {0, 700});
    group->SetInteractable(false);
    Frame();
    EXPECT_EQ(a->CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(b->CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(free->CurrentState(), SelectionState::Normal);
    // Navigation finds only the control outside the group.
    Key(KeyCode::DownArrow);
    EXPECT_EQ(events.CurrentSelectedGameObject(), free->GetSceneObject());
}

} // namespace
