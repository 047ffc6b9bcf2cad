/*
 * Keeps a text in step with one bank account. Enabling shows the stored balance at once and
 * subscribes to the bank; a matching announcement then starts a routine that counts up or down to
 * the new balance. The routine and the listener share the last counted value, which is where the
 * next count begins.
 */
#include "economy/BankLabel.h"

#include "audio/AudioManager.h"
#include "economy/BankManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Types.h"
#include "scores/WholeNumber.h"

namespace Tolvane {

void BankLabel::Awake() {
    m_text = GetComponent<Engine::UI::Text>();
}

void BankLabel::OnEnable() {
    Show(BankManager::GetAccountBalance(accountName));
    if (BankManager* bank = BankManager::Instance()) {
        bank->OnBankUpdate.AddListener(this, &BankLabel::OnBankUpdate);
        // Remembers the bank actually subscribed to, so that OnDisable unsubscribes from that same
        // one.
        m_subscribed = bank;
    }
}

void BankLabel::OnDisable() {
    // At scene unload the bank may already be gone.
    if (BankManager* bank = m_subscribed.Get())
        bank->OnBankUpdate.RemoveListener(this, &BankLabel::OnBankUpdate);
    m_subscribed.Reset();
    // Deactivation ends the routine; its handle goes with it.
    m_routine.reset();
}

void BankLabel::OnBankUpdate(const std::string& accName, int value) {
    if (accName != accountName || value == _value)
        return;
    // Two counts running together would both write the text and the value, so the old one is
    // stopped first.
    if (m_routine) {
        StopRoutine(*m_routine);
        m_routine.reset();
    }
    if (audioClip)
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayClip(audioClip);
    m_routine = StartRoutine(updateLabel(_value, value, 1.0f));
}

Engine::Routine BankLabel::updateLabel(int start, int end, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Counting from 100 to 200, a quarter of the duration gives 125.
        const int v =
            WholeNumber(Engine::Lerp(static_cast<float>(start), static_cast<float>(end), elapsed / duration));
        _value = v;
        Show(v);
        co_await Engine::NextPhysicsStep();
        elapsed += GetRuntime().FixedDeltaTime();
    }
    // The loop ends before showing the full duration's value, so the exact balance is written
    // here, free of float rounding.
    Show(end);
    _value = end;
    m_routine.reset();
}

void BankLabel::Show(int value) {
    if (!m_text)
        return;
    m_format.SetFormat(format);
    m_format.Write(m_buffer, value);
    m_text->AssignText(m_buffer);
}

} // namespace Tolvane
