/*
 * Keeps a row of bar images and a parallel list of their heights, and scrolls new random heights
 * in from the right. Start builds both lists, Update calls Shift on a timer, and Shift writes
 * through SetValue so that image and stored height change together.
 */
#include "economy/BarGraph.h"

#include "animation/AnimationStep.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "scores/WholeNumber.h"

#include <algorithm>

namespace Tolvane {

using Engine::UI::RectTransform;

void BarGraph::Start() {
    Engine::UI::Image* source = barTemplate.Get();
    if (!source)
        return;
    // A count of zero or less still gives one bar.
    for (int i = 0; i < std::max(count, 1); ++i) {
        Engine::SceneObject* copy = GetRuntime().Instantiate(*source->GetSceneObject());
        if (!copy)
            break;
        RectTransform::Of(*copy).SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 0.0f);
        copy->GetTransform().SetParent(&GetTransform(), false);
        bars.push_back(copy->GetComponent<Engine::UI::Image>());
        heights.push_back(0.0f);
    }
    // The last bar takes the new heights. If no copy was made this is -1, and Shift returns before
    // using it.
    index = static_cast<int>(bars.size()) - 1;
    source->GetSceneObject()->SetActive(false);
}

void BarGraph::Update() {
    float step = 0.0f;
    if (!AnimationStep(*this, decorative, step))
        return;
    dt += step;
    if (dt > 0.25f) {
        dt = 0.0f;
        Shift();
    }
}

void BarGraph::Settle() {
    // Each Shift brings in one new height, so as many shifts as bars push out every starting zero.
    for (std::size_t i = 0; i < bars.size(); ++i)
        Shift();
}

void BarGraph::Shift() {
    if (bars.empty())
        return;
    // Going left to right, each bar reads its neighbour before that one is overwritten: 40, 60, 90
    // becomes 60, 90 and then the new height.
    for (int i = 1; i < static_cast<int>(bars.size()); ++i)
        SetValue(i - 1, heights[static_cast<std::size_t>(i)]);
    SetValue(index, Engine::Random::Value() * 100.0f + 25.0f);
    // Searched afresh each time, because the former tallest bar may just have scrolled off the
    // left end.
    float tallest = 0.0f;
    for (const float h : heights)
        tallest = std::max(tallest, h);
    if (Engine::UI::Image* marker = line.Get())
        RectTransform::Of(*marker->GetSceneObject()).SetAnchoredPosition({0.0f, tallest});
    if (Engine::UI::Text* text = lineValue.Get()) {
        m_format.Write(m_buffer, WholeNumber(tallest));
        text->AssignText(m_buffer);
    }
}

void BarGraph::SetValue(int i, float val) {
    if (i < 0 || i >= static_cast<int>(bars.size()))
        return;
    heights[static_cast<std::size_t>(i)] = val;
    if (Engine::UI::Image* bar = bars[static_cast<std::size_t>(i)].Get())
        RectTransform::Of(*bar->GetSceneObject())
            .SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, val);
}

float BarGraph::Value(int i) const {
    return i >= 0 && i < static_cast<int>(heights.size()) ? heights[static_cast<std::size_t>(i)] : 0.0f;
}

Engine::UI::Image* BarGraph::Bar(int i) const {
    return i >= 0 && i < static_cast<int>(bars.size()) ? bars[static_cast<std::size_t>(i)].Get() : nullptr;
}

} // namespace Tolvane
