#pragma once
// BankScreen: the bank's rows for each lender — its name, description, rate and term, and the loan:
// the amount owed and the days left, or a past-due warning — with the amount to borrow (stepped
// between the lender's bounds), Request loan (Lender.RequestLoan) and Repay (Lender.RepayLoan;
// a box says so when the coins fall short). It refreshes when it opens, after its own buttons, and
// twice a second (a day may pass, a debug control may move the loans).

#include "economy/DebtLabel.h"
#include "economy/Lender.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Tolvane {

class BankScreen : public Engine::Component {
public:
    struct LenderRow {
        Lender* lender = nullptr;
        int amount = 0; // what Request loan would borrow
        Engine::Handle<Engine::UI::Text> loan;
        Engine::Handle<Engine::UI::Text> amountText;
        Engine::Handle<Engine::UI::Button> request;
        Engine::Handle<Engine::UI::Button> repay;
        Engine::Handle<Engine::UI::Button> less;
        Engine::Handle<Engine::UI::Button> more;
    };
    std::vector<LenderRow> rows;
    Engine::Handle<DebtLabel> debt;
    Engine::Handle<Engine::UI::Text> warning; // shown while a loan is past due

    // The rate and term of a lender as its row shows them ("5 % a day, 14 days to repay").
    static std::string TermsText(const Lender& lender);
    // The loan line of a lender's row.
    static std::string LoanText(const Lender& lender);
    // The amount step of the borrow buttons: a round figure near a quarter of the lender's range.
    static int AmountStep(const Lender& lender);

    void Refresh();
    void Request(std::size_t row);
    void Repay(std::size_t row);
    // Moves the amount to borrow one step down (-1) or up (+1), within the lender's bounds.
    void StepAmount(std::size_t row, int direction);

    void OnEnable() override;
    void Update() override;

private:
    float m_sinceRefresh = 0.0f;
};

} // namespace Tolvane
