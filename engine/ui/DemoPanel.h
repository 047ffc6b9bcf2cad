#pragma once
// A small panel that shows the UI toolkit at work in the engine demo: a button that fills a bar by
// a tenth per click (with a pop animation), a toggle that switches the bar between a horizontal and a
// radial fill, and a rich-text label. Up / Down (or the "Vertical" axis) move between the button and
// the toggle; Return, Space or "Submit" presses the selected one.
// Needs the EventSystem and UIRenderer subsystems registered, and a TextRenderer for the labels.
// A click sound: panel.button->onClick.AddListener(...) (keyboard submits invoke it too).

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

struct DemoPanel {
    Handle<SceneObject> canvas; // the panel's canvas object (destroy it to remove the panel)
    Handle<Button> button;      // its onClick fires for pointer clicks and for submits
    Handle<Toggle> toggle;
    Handle<Image> bar;
    Handle<Text> label;
};

// Builds the panel on a canvas of its own and selects the button.
DemoPanel BuildDemoPanel(Runtime& runtime);

} // namespace Engine::UI
