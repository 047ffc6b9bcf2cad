#pragma once
// BarGraphLayout: sets the bar graph's bars side by side along the bottom of its rectangle once
// the graph has made them (the graph copies its template to one spot), `spacing` canvas units
// apart from `firstX`.

#include "economy/BarGraph.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tolvane {

class BarGraphLayout : public Engine::Component {
public:
    Engine::Handle<BarGraph> graph;
    float firstX = 0.0f;
    float spacing = 50.0f;

    void Update() override;

private:
    int m_laidOut = 0;
};

} // namespace Tolvane
