#include "game/BandNotice.h"

#include "animation/FadeCanvas.h"
#include "animation/FadeInCanvas.h"
#include "animation/UITransformAnimation.h"
#include "engine/culture/Culture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/DialogManager.h"
#include "game/BandText.h"
#include "game/ColourMark.h"
#include "game/NewMapNotice.h"
#include "game/SceneBuild.h"

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

namespace {

constexpr Vec2 kCardSize{940.0f, 250.0f};
constexpr float kGrowFrom = 0.94f; // of the full size
constexpr float kGrowSeconds = 0.25f;
constexpr float kStandSeconds = 5.0f;
constexpr float kFadeOutSeconds = 0.5f;

std::string NoticeText(const std::vector<LevelBand>& bands, int firstLevel) {
    const LevelBand* band = BandOfLevel(bands, firstLevel);
    if (!band)
        return {};
    return BandLine(bands, firstLevel) + "\n" +
           Culture::Format(band->count == 1 ? "{0:N0} new level to play" : "{0:N0} new levels to play",
                           band->count);
}

// Fades in (the dialog's own fade) and grows to full size, or stands there at once with reduced
// motion; either way it goes by itself after a while.
void Present(DialogManager& dialog, bool reduced) {
    SceneObject* card = dialog.GetSceneObject();
    if (auto* fadeOut = dialog.GetComponent<Tolvane::UI::FadeCanvas>())
        fadeOut->duration = reduced ? 0.0f : kFadeOutSeconds;
    if (auto* grow = dialog.GetComponent<Tolvane::UI::TransformAnimation>())
        card->GetRuntime().Destroy(grow); // shown again mid-grow: start from the small size again
    EUI::RectTransform& rect = EUI::RectTransform::Of(*card);
    if (reduced) {
        // Every fade the dialog added: one left mid-way by an earlier showing would fade this one in.
        for (auto* fadeIn : card->GetComponents<Tolvane::UI::FadeInCanvas>())
            card->GetRuntime().Destroy(fadeIn);
        if (auto* group = dialog.GetComponent<EUI::CanvasGroup>())
            group->SetAlpha(1.0f);
        rect.SetSizeDelta(kCardSize);
        return;
    }
    rect.SetSizeDelta(kCardSize * kGrowFrom);
    card->AddComponent<Tolvane::UI::TransformAnimation>()->Init(kGrowSeconds, 1.0f / kGrowFrom,
                                                                1.0f / kGrowFrom);
}

} // namespace

void BuildBandNotice(SceneBuild& s, GameState* state, SceneObject* canvas, NewMapNotice* notice) {
    SceneObject* card = s.ui.Box("BandNotice", canvas, UiKit::kTop, {0.0f, -170.0f}, kCardSize);
    s.ui.Panel(card, kPanelDark);
    card->AddComponent<EUI::CanvasGroup>();
    EUI::Text* title = s.ui.Label(s.ui.Box("Title", card, UiKit::kTop, {-110.0f, -60.0f}, {680.0f, 80.0f}),
                                  "New levels open!", 56);
    title->SetColor(kGold);
    EUI::Text* message =
        s.ui.Label(s.ui.Box("Message", card, UiKit::kTop, {-110.0f, -165.0f}, {680.0f, 110.0f}), "", 40);
    message->SetWrap(true);
    auto* dialog = card->AddComponent<DialogManager>();
    dialog->message = message;
    DialogManager::SetInstance(dialog);
    // It stands a while after it has faded in, then fades away and hides.
    auto* fadeOut = card->AddComponent<Tolvane::UI::FadeCanvas>();
    fadeOut->delay = kStandSeconds;
    fadeOut->duration = kFadeOutSeconds;
    fadeOut->startAlpha = 1.0f;
    fadeOut->endAlpha = 0.0f;
    EUI::Button* ok = s.ui.TextButton("BandNoticeOk", card, {1.0f, 0.5f}, {-130.0f, 0.0f}, {200.0f, 110.0f},
                                      "OK", kButtonGreen);
    Handle<DialogManager> handle = dialog;
    ok->onClick.AddPersistentListener([handle] {
        if (handle)
            handle->Close();
    });
    WithClickSound(ok);
    card->SetActive(false);

    const std::vector<LevelBand>* bands = &s.content.bands;
    notice->bandOpened = [handle, bands](int firstLevel) {
        DialogManager* d = handle.Get();
        const std::string text = NoticeText(*bands, firstLevel);
        if (!d || text.empty())
            return;
        d->Show(text, nullptr);
        Present(*d, MotionGate::Reduced());
    };
    // A notice belongs to the completion it tells of.
    Handle<SceneObject> cardHandle = card;
    state->OnStateExit.AddPersistentListener([cardHandle] {
        if (cardHandle)
            cardHandle->SetActive(false);
    });
}

} // namespace Tolvane
