#include "framework/OptionBox.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Tolvane {

void OptionBox::Show(const std::string& message, std::vector<Option> options, Callback callback_, float delay,
                     bool pause) {
    callback = std::move(callback_);
    if (Engine::UI::Text* text = textbox.Get())
        text->SetText(message);
    _options = std::move(options);

    // Otherwise an earlier delayed showing would bring this box back after it was answered.
    CancelDelayedShow();
    // A pausing box stops scaled time, on which a delayed showing would wait for ever.
    if (delay > 0.0f && !pause)
        m_delayedShow = StartRoutine(ShowAfter(delay));
    else
        SetVisible();

    for (const auto& button : buttons)
        if (Engine::UI::Button* b = button.Get())
            b->GetSceneObject()->SetActive(false);

    if (_options.size() > buttons.size())
        Engine::Log::Warning("OptionBox has " + std::to_string(buttons.size()) + " buttons for " +
                                 std::to_string(_options.size()) + " options; showing the first " +
                                 std::to_string(buttons.size()),
                             this);
    for (std::size_t i = 0; i < _options.size() && i < buttons.size(); ++i) {
        Engine::UI::Button* b = buttons[i].Get();
        if (!b)
            continue;
        // The buttons are inactive here, so the search must include inactive labels.
        if (auto* label = b->GetComponentInChildren<Engine::UI::Text>(true))
            label->SetText(_options[i].displayText);
        b->SetInteractable(_options[i].enabled);
        b->GetSceneObject()->SetActive(true);
    }

    _pause = pause;
    if (_pause)
        GetRuntime().SetTimeScale(0.0f);
}

void OptionBox::OnSelectOption(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _options.size()) {
        Engine::Log::Warning("OptionBox has no option " + std::to_string(index) + " to select", this);
        return;
    }
    CancelDelayedShow();
    if (_pause)
        GetRuntime().SetTimeScale(1.0f);
    if (Engine::SceneObject* p = panel.Get())
        p->SetActive(false);
    // Copies: the answer may show the box again, which replaces both.
    if (Callback answer = callback) {
        const Option chosen = _options[static_cast<std::size_t>(index)];
        answer(chosen);
    }
}

void OptionBox::SetVisible() {
    if (Engine::SceneObject* p = panel.Get())
        p->SetActive(true);
}

Engine::Routine OptionBox::ShowAfter(float delay) {
    co_await Engine::WaitForSeconds(delay);
    m_delayedShow = 0;
    SetVisible();
}

void OptionBox::CancelDelayedShow() {
    if (m_delayedShow != 0)
        StopRoutine(m_delayedShow);
    m_delayedShow = 0;
}

} // namespace Tolvane
