#include "economy/ItemProperty.h"

#include "engine/culture/Culture.h"

#include <cmath>
#include <limits>

namespace Tolvane {

float ItemProperty::GetFloat(float defaultValue) const {
    const std::optional<double> parsed = Engine::Culture::ParseNumber(value);
    // A value beyond float's range does not read as a float.
    if (!parsed || !std::isfinite(static_cast<float>(*parsed)))
        return defaultValue;
    return static_cast<float>(*parsed);
}

} // namespace Tolvane
