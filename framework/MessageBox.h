#pragma once
// MessageBox: the modal box that shows a text with OK, or OK and Cancel, and answers through a
// callback. A pausing box stops the game's time while it is open and sets the time scale back to 1
// when answered. The box's OK and Cancel buttons are wired to OnOk and OnCancel in scene data.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Manager.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Tolvane {

enum class MessageBoxType : std::int32_t { OK = 0, OK_CANCEL = 1 };
enum class MessageBoxResult : std::int32_t { OK = 0, CANCEL = 1 };

class MessageBox : public Manager<MessageBox> {
public:
    using Callback = std::function<void(MessageBoxResult)>;

    Engine::Handle<Engine::SceneObject> panel;
    Engine::Handle<Engine::UI::Text> textbox; // may carry colour tags
    Engine::Handle<Engine::UI::Button> CancelButton;

    // Shows the box at once, replacing any open one (whose caller is then never answered).
    void Show(const std::string& message, MessageBoxType type, Callback callback, bool pause);
    void OnOk();
    void OnCancel();

private:
    void Answer(MessageBoxResult result);

    Callback callback; // kept after the answer
    bool _pause = false;
};

} // namespace Tolvane
