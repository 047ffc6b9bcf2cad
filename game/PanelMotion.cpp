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

void AddOpenFade(Engine::SceneObject* panel) {
    auto* group = panel->GetComponent<Engine::UI::CanvasGroup>();
    if (!group)
        group = panel->AddComponent<Engine::UI::CanvasGroup>();
    Engine::Handle<Engine::UI::CanvasGroup> groupHandle = group;
    panel->AddComponent<PanelOpened>()->opened.AddPersistentListener([groupHandle] {
        Engine::UI::CanvasGroup* g = groupHandle.Get();
        if (!g)
            return;
        auto* fade = g->GetComponent<Tolvane::UI::FadeInCanvas>();
        if (MotionGate::Reduced() || g->GetRuntime().TimeScale() <= 0.0f) {
            // Left over from an opening cut short: it would finish this one later.
            if (fade)
                g->GetRuntime().Destroy(fade);
            g->SetAlpha(1.0f);
            return;
        }
        if (fade)
            fade->dt = 0.0f; // reopened mid-fade: start over
        else
            fade = g->GetSceneObject()->AddComponent<Tolvane::UI::FadeInCanvas>();
        fade->Init(kFadeSeconds, nullptr);
    });
}

void FadeInAfter(Engine::SceneObject* group, float wait) {
    if (!group)
        return;
    auto* canvasGroup = group->GetComponent<Engine::UI::CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = group->AddComponent<Engine::UI::CanvasGroup>();
    auto* fade = group->GetComponent<Tolvane::UI::FadeInCanvas>();
    if (MotionGate::Reduced() || group->GetRuntime().TimeScale() <= 0.0f) {
        if (fade)
            group->GetRuntime().Destroy(fade);
        canvasGroup->SetAlpha(1.0f);
        return;
    }
    if (!fade)
        fade = group->AddComponent<Tolvane::UI::FadeInCanvas>();
    fade->Init(kFadeSeconds, nullptr);
    fade->dt = -wait; // held transparent until the count reaches 0
}

} // namespace Tolvane
