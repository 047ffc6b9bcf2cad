#include "framework/MessageBox.h"

#include "engine/core/Runtime.h"

namespace Tolvane {

void MessageBox::Show(const std::string& message, MessageBoxType type, Callback callback_, bool pause) {
    callback = std::move(callback_);
    if (Engine::UI::Text* text = textbox.Get())
        text->SetText(message);
    if (Engine::SceneObject* p = panel.Get())
        p->SetActive(true);
    if (Engine::UI::Button* cancel = CancelButton.Get())
        cancel->GetSceneObject()->SetActive(type == MessageBoxType::OK_CANCEL);
    _pause = pause;
    if (_pause)
        GetRuntime().SetTimeScale(0.0f);
}

void MessageBox::OnOk() {
    Answer(MessageBoxResult::OK);
}

void MessageBox::OnCancel() {
    Answer(MessageBoxResult::CANCEL);
}

void MessageBox::Answer(MessageBoxResult result) {
    // Always back to normal speed, whatever the scale was before the box stopped it.
    if (_pause)
        GetRuntime().SetTimeScale(1.0f);
    if (Engine::SceneObject* p = panel.Get())
        p->SetActive(false);
    // Called through a copy: the answer may show the box again, which replaces `callback`.
    if (Callback answer = callback)
        answer(result);
}

} // namespace Tolvane
