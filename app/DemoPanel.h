#pragma once
// A small panel that shows the engine's UI toolkit at work in the engine demo (tolvane-demo): a button that
// fills a bar by a tenth per click (with a pop animation), a toggle that switches the bar between a
// horizontal and a radial fill, and a rich-text label. Up / Down (or the "Vertical" axis) move between the
// button and the toggle; Return, Space or "Submit" presses the selected one. Needs the EventSystem and
// UIRenderer subsystems registered, and a TextRenderer for the labels. A click sound:
// panel.button->onClick.AddListener(...) (keyboard submits invoke it too).

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class Runtime;
}

namespace Engine::UI {
class Button;
class Image;
class Text;
class Toggle;
} // namespace Engine::UI

namespace Demo {

struct DemoPanel {
    Engine::Handle<Engine::SceneObject> canvas; // the panel's canvas object (destroy it to remove the panel)
    Engine::Handle<Engine::UI::Button> button;  // its onClick fires for pointer clicks and for submits
    Engine::Handle<Engine::UI::Toggle> toggle;
    Engine::Handle<Engine::UI::Image> bar;
    Engine::Handle<Engine::UI::Text> label;
};

// Builds the panel on a canvas of its own and selects the button.
DemoPanel BuildDemoPanel(Engine::Runtime& runtime);

} // namespace Demo
