/*
 * Runs a cycle between waiting and ready, driven by a stored moment and not by a counter in
 * memory. Update turns waiting into ready when no time remains, and CollectCoins returns to
 * waiting through ResetBonusTimer.
 */
#include "economy/BonusButton.h"

#include "audio/AudioManager.h"
#include "economy/BankManager.h"

namespace Tolvane::BonusSystem {

bool BonusButton::BonusReady() {
    return m_stored.RemainingSeconds(bonusTime) <= 0.0;
}

void BonusButton::CollectCoins() {
    // The stored moment decides here, not `state`, so a click can be paid before Update has
    // noticed the end of the period.
    if (!BonusReady())
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayClip(audioClip);
    BankManager::Transaction(bonusAmount, BankManager::MAIN_ACCOUNT);
    ResetBonusTimer();
}

void BonusButton::ResetBonusTimer() {
    m_stored.Store(bonusTime);
    state = State::BONUS_NOT_READY;
    SetTriggers("bonus", "not_ready");
}

void BonusButton::OnEnable() {
    if (!animator)
        return;
    if (BonusReady())
        SetTriggers("not_ready", "bonus");
    else
        SetTriggers("bonus", "not_ready");
}

void BonusButton::Update() {
    // Once ready, the label is left alone until the next reset.
    if (state != State::BONUS_NOT_READY)
        return;
    const double remaining = m_stored.RemainingSeconds(bonusTime);
    if (remaining > 0.0) {
        const CountdownParts parts = SplitCountdown(remaining);
        if (parts.hours == 0)
            m_minutes.Write(m_buffer, parts.minutes, parts.seconds);
        else
            m_hours.Write(m_buffer, parts.hours, parts.minutes, parts.seconds);
        if (Engine::UI::Text* text = label.Get())
            text->AssignText(m_buffer);
        return;
    }
    m_ready.Write(m_buffer, bonusAmount);
    if (Engine::UI::Text* text = label.Get())
        text->AssignText(m_buffer);
    state = State::BONUS_READY;
    SetTriggers("not_ready", "bonus");
}

void BonusButton::SetTriggers(const char* reset, const char* set) {
    if (Engine::UI::Animator* a = animator.Get()) {
        // The opposite trigger is cleared first so that the two are not left set together.
        a->ResetTrigger(reset);
        a->SetTrigger(set);
    }
}

} // namespace Tolvane::BonusSystem
