#include "game/BlockCountdown.h"

#include "blockpuzzle/Puzzle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameMode.h"
#include "game/SceneBuild.h"
#include "widgets/GameTimer.h"

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

namespace {

constexpr Rgba kBarColor{1.0f, 1.0f, 1.0f, 1.0f}; // the blink's last colour too, so it ends clean
constexpr Rgba kTrackColor{0.12f, 0.13f, 0.22f, 0.95f};

} // namespace

BlockCountdown BuildBlockCountdown(SceneBuild& s, SceneObject* canvas, SceneObject* parent) {
    // Between the best line and the board, where the last drop's points show after the game.
    SceneObject* bar = s.ui.Box("Countdown", canvas, UiKit::kTop, {0.0f, -300.0f}, {760.0f, 64.0f});
    s.ui.Panel(bar, kTrackColor);
    SceneObject* fillObj = s.ui.Box("Fill", bar, {0.0f, 0.5f}, {300.0f, 0.0f}, {560.0f, 36.0f});
    auto* fill = fillObj->AddComponent<EUI::Image>();
    fill->SetColor(kBarColor);
    fill->SetType(EUI::ImageType::Filled);
    fill->SetFillMethod(EUI::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    EUI::Text* seconds =
        s.ui.Label(s.ui.Box("Seconds", bar, {1.0f, 0.5f}, {-90.0f, 0.0f}, {160.0f, 64.0f}), "", 48);
    bar->SetActive(false);

    SceneObject* clockObj = s.rt.CreateObject("CountdownClock", parent);
    auto* timer = clockObj->AddComponent<GameTimer>();
    timer->fillImage = fill;
    timer->timeLeftText = seconds;
    clockObj->SetActive(false);
    return {bar, timer};
}

void StartBlockCountdown(const BlockCountdown& countdown, const GameMode* mode, Handle<Puzzle> puzzle) {
    GameTimer* timer = countdown.timer.Get();
    SceneObject* bar = countdown.bar.Get();
    if (!timer || !bar)
        return;
    const bool timed = mode && mode->timeLimit > 0.0f;
    bar->SetActive(timed);
    timer->GetSceneObject()->SetActive(timed);
    if (!timed)
        return;
    timer->gameDuration = mode->timeLimit;
    timer->StartGame([puzzle] {
        if (Puzzle* p = puzzle.Get())
            p->TimeUp();
    });
    // A blink left from the last game has gone with StartGame; the bar starts in its own colour.
    if (timer->fillImage)
        timer->fillImage->SetColor(kBarColor);
    timer->Update(); // full bar and seconds before the first frame is drawn
}

void StopBlockCountdown(const BlockCountdown& countdown) {
    if (GameTimer* timer = countdown.timer.Get())
        timer->GetSceneObject()->SetActive(false);
    // The last drop's points show in its place.
    if (SceneObject* bar = countdown.bar.Get())
        bar->SetActive(false);
}

} // namespace Tolvane
