#pragma once
// Lender: a data asset that lends coins into the main account. Its loan lives in two Prefs keys,
// "lender." + displayName + ".amount" and ".day", so displayName must be unique among lenders.
// Interest compounds once per AdvanceDay at `rate` of the amount owed, truncated toward zero;
// amounts and days stop at the int32 limits instead of wrapping.

#include <cstdint>
#include <string>

namespace Tolvane {

enum class LenderState : std::int32_t { OPEN = 0, CLOSED = 1 };

class Lender {
public:
    std::string displayName;
    std::string description;
    LenderState state = LenderState::OPEN; // in memory only
    float rate = 0.0f;                     // interest per day, as a fraction of the amount owed
    int term = 0;                          // days before the loan is past due
    int minLoanAmount = 0;                 // bounds offered by the screens; RequestLoan ignores them
    int maxLoanAmount = 0;

    std::string AmountKey() const { return "lender." + displayName + ".amount"; }
    std::string DayKey() const { return "lender." + displayName + ".day"; }

    int LoanAmount() const;
    void SetLoanAmount(int value);
    int LoanDay() const;
    void SetLoanDay(int value);
    // term - LoanDay, clamped to 0..term.
    int DaysDue() const;
    bool PastDue() const;

    // Lends `amount` into the main account unless a loan is outstanding.
    void RequestLoan(int amount);
    // Pays the whole loan from the main account; false (nothing changes) without a loan or when
    // the account holds less than is owed.
    bool RepayLoan();
    // Sets the amount owed without touching the account.
    void SetLoan(int amount);
    // One day of interest.
    void AdvanceDay();
    void Reset();
};

} // namespace Tolvane
