#pragma once
// What the UI reads from the input module each frame, in one place. Internal to the UI module.

#include "engine/core/Types.h"

namespace Engine::UI::Detail {

struct PointerInput {
    Vec2 position{0.0f}; // screen pixels from the lower-left corner
    bool down = false;   // primary button went down this frame
    bool up = false;     // ... went up this frame
    bool held = false;
    Vec2 wheel{0.0f}; // wheel steps this frame, y positive away from the player
};

PointerInput ReadPointer();
// The arrow key that went down this frame as a direction (x right, y up), or (0, 0).
Vec2 ArrowKeyDown();
// The "Horizontal" and "Vertical" axes.
Vec2 NavigationAxes();
// Return, Space or the "Submit" button (gamepad A) went down this frame.
bool SubmitDown();
// Keeps this frame's press from world colliders (the input module clears it every frame).
void CapturePointer(bool captured);

} // namespace Engine::UI::Detail
