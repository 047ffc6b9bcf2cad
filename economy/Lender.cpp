/*
 * Keeps the loan behind the Prefs getters and setters, so the methods work on stored values and
 * not on copies in members. RequestLoan opens a loan, AdvanceDay ages it, and RepayLoan closes it
 * through Reset.
 */
#include "economy/Lender.h"

#include "economy/BankManager.h"
#include "engine/prefs/Prefs.h"
#include "scores/Int32Saturation.h"
#include "scores/WholeNumber.h"

#include <algorithm>

namespace Tolvane {

int Lender::LoanAmount() const {
    return Engine::Prefs::GetInt(AmountKey(), 0);
}

void Lender::SetLoanAmount(int value) {
    Engine::Prefs::SetInt(AmountKey(), value);
}

int Lender::LoanDay() const {
    return Engine::Prefs::GetInt(DayKey(), 0);
}

void Lender::SetLoanDay(int value) {
    Engine::Prefs::SetInt(DayKey(), value);
}

int Lender::DaysDue() const {
    const int due = SaturatingSub(term, LoanDay());
    // std::clamp needs an upper bound that is not below the lower one, hence the max for a
    // negative term. Term 7 on day 9 gives -2, clamped to 0.
    return std::clamp(due, 0, std::max(term, 0));
}

bool Lender::PastDue() const {
    return LoanAmount() > 0 && DaysDue() <= 0;
}

void Lender::RequestLoan(int amount) {
    if (LoanAmount() > 0)
        return;
    SetLoanAmount(amount);
    SetLoanDay(0);
    BankManager::Transaction(amount, BankManager::MAIN_ACCOUNT);
}

bool Lender::RepayLoan() {
    const int owed = LoanAmount();
    if (owed <= 0 || BankManager::Bank() < owed)
        return false;
    BankManager::Transaction(-owed, BankManager::MAIN_ACCOUNT);
    Reset();
    return true;
}

void Lender::SetLoan(int amount) {
    SetLoanAmount(amount);
    SetLoanDay(0);
}

void Lender::AdvanceDay() {
    const int owed = LoanAmount();
    if (owed == 0)
        return;
    SetLoanDay(SaturatingAdd(LoanDay(), 1));
    // Owing 105 at a rate of 0.1 adds 10, not 10.5, so 115 is owed afterwards.
    const int interest = WholeNumber(static_cast<float>(owed) * rate);
    SetLoanAmount(SaturatingAdd(owed, interest));
}

void Lender::Reset() {
    state = LenderState::OPEN;
    SetLoanAmount(0);
    SetLoanDay(0);
}

} // namespace Tolvane
