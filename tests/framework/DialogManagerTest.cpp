/*
 * Tests the shared message dialog: showing it sets the text and starts a one-second fade on its
 * canvas group, and closing it hides the object and runs the caller's callback if one was given.
 * The fixture looks the dialog up while it is active and then hides it, so the tests start from a
 * hidden dialog that Instance() can still return.
 */
#include "framework/DialogManager.h"

#include "PanelScene.h"
#include "animation/FadeInCanvas.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

using namespace Engine;
using Tolvane::DialogManager;
using Tolvane::UI::FadeInCanvas;

namespace {

// The dialog as the scene builds it: its own object with a canvas group, a message and a close
// button wired to Close; found once while shown, then hidden.
class Dialogs : public TestSupport::PanelScene {
protected:
    Dialogs() {
        {
            // The inner block closes the scope before the lookup below, so the dialog is complete
            // by then.
            Runtime::BuildScope scope(rt);
            SceneObject* obj = Element("Dialog", {0, 0}, {900, 600});
            obj->AddComponent<UI::Image>();
            group = obj->AddComponent<UI::CanvasGroup>();
            dialog = obj->AddComponent<DialogManager>();
            dialog->message = AddText("Message", {0, 100}, obj);
            closeButton = AddButton("Close", {0, -200}, {300, 120}, obj);
            closeButton->onClick.AddPersistentListener(dialog, &DialogManager::Close);
        }
        EXPECT_EQ(DialogManager::Instance(), dialog);
        dialog->GetSceneObject()->SetActive(false);
    }
    bool Shown() const { return dialog->GetSceneObject()->ActiveSelf(); }
    // A running fade is a component on the dialog's object, so counting them shows whether one is
    // under way.
    std::size_t Fades() const { return dialog->GetSceneObject()->GetComponents<FadeInCanvas>().size(); }

    DialogManager* dialog = nullptr;
    UI::CanvasGroup* group = nullptr;
    UI::Button* closeButton = nullptr;
};

} // namespace

TEST_F(Dialogs, ShowFadesTheDialogInOverOneSecond) {
    // A value other than 0 proves that Show resets the alpha itself.
    group->SetAlpha(0.7f);
    dialog->Show("Welcome back", nullptr);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(dialog->message->GetText(), "Welcome back");
    EXPECT_EQ(Fades(), 1u);

    std::vector<float> alphas;
    for (int i = 0; i < 5; ++i) {
        rt.Step(0.25f);
        alphas.push_back(group->Alpha());
    }
    // Quarter seconds are exact in binary, so the sums can be compared without a tolerance. The
    // fifth step shows that alpha stays at 1.
    EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(Fades(), 0u) << "the fade removes itself once the second is over";
    EXPECT_TRUE(Shown());
}

TEST_F(Dialogs, ClosingHidesTheDialogAndCallsBack) {
    int calls = 0;
    DialogManager::Instance()->Show("Daily bonus", [&] { ++calls; });
    Frame();
    Tap(ScreenPoint(closeButton));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(calls, 1);

    // Shown again without a callback, closing just hides it.
    dialog->Show("Hello", nullptr);
    dialog->Close();
    EXPECT_FALSE(Shown());
    // Still 1, so the callback of the earlier Show is not run again.
    EXPECT_EQ(calls, 1);
}
