#pragma once
// TutorialStep: one step of a tutorial: the text shown and where its arrow points.

#include "engine/core/Types.h"

#include <string>

namespace Tolvane {

struct TutorialStep {
    std::string name; // a label for scene data; the code does not read it
    std::string dialog;
    Engine::Vec3 position{0.0f}; // local position of the arrow
};

} // namespace Tolvane
