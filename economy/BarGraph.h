#pragma once
// BarGraph: a decorative bar chart that scrolls left four times a second. On its first frame it
// copies `barTemplate` `count` times under itself (the template object must come from an object
// template) and hides the template; every 0.25 s each bar takes its right neighbour's height, the
// last bar gets a random 25..125, and `line` moves to the tallest bar with `lineValue` showing it.
// A decorative graph counts its time on the runtime's decoration beat, so it stands while the
// player is away; `Settle` fills every bar at once (a still graph under reduced motion).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/culture/CachedFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Tolvane {

class BarGraph : public Engine::Component {
public:
    Engine::Handle<Engine::UI::Image> barTemplate;
    Engine::Handle<Engine::UI::Image> line;
    Engine::Handle<Engine::UI::Text> lineValue;
    int count = 1;
    bool decorative = false;

    void SetValue(int i, float val);
    float Value(int i) const;
    int BarCount() const { return static_cast<int>(bars.size()); }
    Engine::UI::Image* Bar(int i) const;
    // Scrolls until every bar has a height (after Start).
    void Settle();

    void Start() override;
    void Update() override;

private:
    void Shift();

    int index = 0;
    std::vector<Engine::Handle<Engine::UI::Image>> bars;
    std::vector<float> heights; // the bars' heights as last set
    float dt = 0.0f;
    Engine::CachedFormat m_format{"{0:C0}"};
    std::string m_buffer;
};

} // namespace Tolvane
