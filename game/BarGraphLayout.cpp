/*
 * Polls the graph each frame and places the bars again when their number differs from the last
 * laid out; with the default spacing bar 2 sits at firstX + 100.
 */
#include "game/BarGraphLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tolvane {

void BarGraphLayout::Update() {
    BarGraph* g = graph.Get();
    if (!g || g->BarCount() == m_laidOut)
        return;
    for (int i = 0; i < g->BarCount(); ++i)
        if (Engine::UI::Image* bar = g->Bar(i)) {
            Engine::UI::RectTransform& r = Engine::UI::RectTransform::Of(*bar->GetSceneObject());
            r.SetAnchoredPosition({firstX + spacing * static_cast<float>(i), 0.0f});
        }
    m_laidOut = g->BarCount();
}

} // namespace Tolvane
