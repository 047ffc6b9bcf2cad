#pragma once
// The showroom's model of a board theme: a T piece of bevelled blocks in the theme's piece colours
// (corners as round as its cells), tilted toward the viewer, made at start-up like the icons.

#include "economy/VirtualItem.h"
#include "engine/core/ObjectTemplate.h"

namespace Tolvane {

// Null when the item is not a readable theme.
Engine::TemplateRef MakeThemeModel(const VirtualItem& theme);

} // namespace Tolvane
