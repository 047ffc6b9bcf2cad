#pragma once
// Immediate-mode controls for debug tools, called from Component::OnGUI and drawn over the retained UI.
// Rectangles are in screen pixels from the top-left corner (y down).
// A press on a GUI button is kept from the retained UI and from world colliders (from the frame after
// the button was first drawn, since the pointer is routed before OnGUI runs).

#include "engine/core/Types.h"
#include "engine/ui/UITypes.h"

#include <string_view>

namespace Engine::UI {

class GUI {
public:
    // Draws a button with a label (colour tags allowed) and returns true in the frame in which the
    // pointer, pressed inside the rectangle, is released inside it.
    static bool Button(const Rect& rect, std::string_view text);
    // Whether a pointer position (screen pixels from the lower-left) lies on a button drawn in the
    // previous frame.
    static bool HitsLastFrame(Vec2 pointer);
};

} // namespace Engine::UI
