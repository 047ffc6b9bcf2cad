#pragma once
// Item icons, painted from an item's properties: a theme shows a small board in its colours and
// cell shape with a path drawn across it; a music track shows a note; anything else a coin-coloured
// tag. 128 pixels square, one unit across.

#include "economy/VirtualItem.h"
#include "engine/render/Sprite.h"

namespace Tolvane {

Engine::SpritePtr PaintItemIcon(const VirtualItem& item);

} // namespace Tolvane
