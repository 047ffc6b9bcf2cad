#pragma once
// BannerSafeArea: keeps a screen's bottom-anchored controls clear of the ad banner. On a canvas root
// it raises every control anchored to the bottom edge (its own children and those of a full-height
// column below it) by the banner's height (in canvas units), and lowers them again when the banner
// goes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Types.h"

#include <utility>
#include <vector>

namespace Tolvane {

class BannerSafeArea : public Engine::Component {
public:
    void LateUpdate() override;

    // The lift applied now, in canvas units.
    float Inset() const { return m_inset; }

private:
    void Apply(float inset);
    float m_inset = 0.0f;
};

} // namespace Tolvane
