/*
 * Puts a sandbox purchase before the player and returns the answer to the service. Awake installs
 * a hook that fills in and shows the panel; Buy, Cancel and CancelPending answer, and OnDestroy
 * removes the hook. Each of them looks the service up afresh and skips it if it is not a sandbox.
 */
#include "game/SandboxConfirmPanel.h"

#include "platform/SandboxPurchaseService.h"

namespace Tolvane {

namespace {
// The cast gives null both when no service is current and when it is of another type.
Platform::SandboxPurchaseService* Sandbox() {
    return dynamic_cast<Platform::SandboxPurchaseService*>(Platform::PurchaseService::Current());
}
} // namespace

void SandboxConfirmPanel::Awake() {
    Platform::SandboxPurchaseService* sandbox = Sandbox();
    if (!sandbox)
        return;
    // The service keeps the hook, so it captures a handle it can test rather than a bare pointer.
    Engine::Handle<SandboxConfirmPanel> self = this;
    sandbox->SetConfirmHook([self](const Platform::Product& product) {
        if (!self)
            return;
        if (self->text)
            self->text->SetText(std::string("<color=#ffd75a>") +
                                Platform::SandboxPurchaseService::kConfirmCaption + "</color>\n" +
                                (product.title.empty() ? product.definition.id : product.title) + "\n" +
                                product.priceText);
        if (self->panel)
            self->panel->SetActive(true);
    });
}

void SandboxConfirmPanel::OnDestroy() {
    if (Platform::SandboxPurchaseService* sandbox = Sandbox())
        sandbox->SetConfirmHook({});
}

void SandboxConfirmPanel::CancelPending() {
    Platform::SandboxPurchaseService* sandbox = Sandbox();
    // The pending test keeps a panel hidden after Buy from sending a refusal as well.
    if (sandbox && sandbox->PendingConfirmation())
        sandbox->AnswerConfirmation(false);
}

void SandboxConfirmPanel::Buy() {
    Answer(true);
}

void SandboxConfirmPanel::Cancel() {
    Answer(false);
}

void SandboxConfirmPanel::Answer(bool buy) {
    // Answer first: hiding the panel cancels whatever is still waiting.
    if (Platform::SandboxPurchaseService* sandbox = Sandbox())
        sandbox->AnswerConfirmation(buy);
    if (panel)
        panel->SetActive(false);
}

} // namespace Tolvane
