/*
 * Adds opening and closing sounds to panels and fades them in through the alpha of a CanvasGroup.
 * AddOpenFade runs FadeInAfter with no wait at each opening; a part of a panel can be given a wait
 * of its own.
 */
#include "game/PanelMotion.h"

#include "animation/FadeInCanvas.h"
#include "audio/PlayClip.h"
#include "audio/PlayOnDisable.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ColourMark.h"
#include "game/EconomyScreens.h"
#include "game/PanelOpened.h"

namespace Tolvane {

namespace {
constexpr float kFadeSeconds = 0.22f;
} // namespace

void AddPanelSounds(SceneBuild& s, Engine::SceneObject* panel) {
    panel->AddComponent<PlayClip>()->audioClip = EffectClip(s, "panel-open");
    panel->AddComponent<PlayOnDisable>()->audioClips = {EffectClip(s, "panel-close")};
}

void FadeInAfter(Engine::SceneObject* group, float wait) {
    if (!group)
        return;
    auto* canvasGroup = group->GetComponent<Engine::UI::CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = group->AddComponent<Engine::UI::CanvasGroup>();
    auto* fade = group->GetComponent<Tolvane::UI::FadeInCanvas>();
    // A fade counts game time, so with time stopped it would not advance and the panel would stay
    // transparent.
    if (MotionGate::Reduced() || group->GetRuntime().TimeScale() <= 0.0f) {
        // Left over from an opening cut short: it would finish this one later.
        if (fade)
            group->GetRuntime().Destroy(fade);
        canvasGroup->SetAlpha(1.0f);
        return;
    }
    // Reopened mid-fade: the same fade starts over.
    if (!fade)
        fade = group->AddComponent<Tolvane::UI::FadeInCanvas>();
    fade->Init(kFadeSeconds, nullptr);
    // A wait of 0.5 starts the count at -0.5, so the group is fully shown 0.72 seconds later.
    fade->dt = -wait; // held transparent until the count reaches 0
}

void AddOpenFade(Engine::SceneObject* panel) {
    // Added ahead of the first opening; FadeInAfter then finds this group and reuses it.
    if (!panel->GetComponent<Engine::UI::CanvasGroup>())
        panel->AddComponent<Engine::UI::CanvasGroup>();
    Engine::Handle<Engine::SceneObject> handle = panel;
    panel->AddComponent<PanelOpened>()->opened.AddPersistentListener(
        [handle] { FadeInAfter(handle.Get(), 0.0f); });
}

} // namespace Tolvane
