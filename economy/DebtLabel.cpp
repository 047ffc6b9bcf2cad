/*
 * Writes a debt figure into the Text that Awake finds on its own object; without a bank instance,
 * OnEnable shows zero.
 */
#include "economy/DebtLabel.h"

#include "economy/BankManager.h"

namespace Tolvane {

void DebtLabel::Awake() {
    m_text = GetComponent<Engine::UI::Text>();
}

void DebtLabel::OnEnable() {
    const BankManager* bank = BankManager::Instance();
    OnDebtUpdate(bank ? bank->Debt() : 0);
}

void DebtLabel::OnDebtUpdate(int value) {
    if (!m_text)
        return;
    m_format.SetFormat(format);
    m_format.Write(m_buffer, value);
    m_text->AssignText(m_buffer);
}

} // namespace Tolvane
