// Accounts, loans and the loan calendar.

#include "EconomyScene.h"

#include "economy/Lender.h"

#include <climits>

using EconomyTest::EconomyScene;
using Tolvane::BankManager;
using Tolvane::Lender;

namespace {

class Bank : public EconomyScene {
protected:
    // Returns a lender with no loan set. The display name is also part of the lender's prefs keys,
    // as in "lender.None.day", so lenders used together in a test need different names.
    Lender MakeLender(const char* name, float rate, int term) {
        Lender l;
        l.displayName = name;
        l.rate = rate;
        l.term = term;
        return l;
    }
};

TEST_F(Bank, FreshInstallHasNothing) {
    Lender shop = MakeLender("Shop", 0.1f, 3);
    bank->lenders = {&shop};
    EXPECT_EQ(BankManager::Bank(), 0);
    EXPECT_EQ(bank->Debt(), 0);
    EXPECT_EQ(bank->NetWorth(), 0);
}

TEST_F(Bank, TransactionMayGoNegativeAndAnnouncesEveryWrite) {
    BankManager::SetBank(20);
    BankManager::Transaction(-50, "bank");
    EXPECT_EQ(Engine::Prefs::GetInt("bank.bank"), -30);
    BankManager::SetBank(-30);
    // The second write of -30 changes nothing, yet it's still reported to the balance listeners.
    EXPECT_EQ(updates, (std::vector<std::string>{"bank=20", "bank=-30", "bank=-30"}));
    // The stats service announces only real changes.
    EXPECT_EQ(announced, (std::vector<std::string>{"bank.bank", "bank.bank"}));
}

TEST_F(Bank, SumsStopAtTheInt32Limits) {
    // INT_MAX - 5 plus 100 would overflow an int, so the sum has to be held at INT_MAX. The
    // savings account checks the same at the lower end.
    BankManager::SetBank(INT_MAX - 5);
    BankManager::Transaction(100, "bank");
    EXPECT_EQ(BankManager::Bank(), INT_MAX);
    BankManager::SetAccountBalance(INT_MIN + 1, "savings");
    BankManager::Transaction(-10, "savings");
    EXPECT_EQ(BankManager::GetAccountBalance("savings"), INT_MIN);

    Lender a = MakeLender("A", 0.1f, 3), b = MakeLender("B", 0.1f, 3);
    bank->lenders = {&a, &b};
    a.SetLoan(INT_MAX);
    b.SetLoan(INT_MAX);
    EXPECT_EQ(bank->Debt(), INT_MAX);
    BankManager::SetBank(INT_MIN);
    // The lowest balance minus the largest debt is far below the int range, so the subtraction
    // must stop at INT_MIN too.
    EXPECT_EQ(bank->NetWorth(), INT_MIN);
    a.AdvanceDay(); // interest on the largest loan stays at the limit
    EXPECT_EQ(a.LoanAmount(), INT_MAX);
}

TEST_F(Bank, BalancesWrittenWithAnotherTypeReadAsZero) {
    Engine::Prefs::SetString("bank.bank", "1000");
    EXPECT_EQ(BankManager::Bank(), 0);
    Engine::Prefs::SetFloat("bank.bank", 12.5f);
    EXPECT_EQ(BankManager::Bank(), 0);
    // The float stored under the key counts as 0, so the transaction gives 0 + 5 and replaces the
    // float with an int.
    BankManager::Transaction(5, "bank");
    EXPECT_EQ(BankManager::Bank(), 5);
}

TEST_F(Bank, InterestCompoundsAndTruncates) {
    struct Case {
        int owed;
        float rate;
        std::vector<int> days;
    };
    // Interest is added once a day and the fraction is dropped towards zero each time. 15 becomes
    // 16.5, stored as 16, then 17.6, stored as 17. A loan of 9 gives 9.9 and so never grows at
    // this rate. Negative amounts follow the same rule: -100, -110, -121.
    for (const Case& c : {Case{1000, 0.1f, {1100, 1210}}, Case{15, 0.1f, {16, 17}}, Case{9, 0.1f, {9, 9}},
                          Case{-100, 0.1f, {-110, -121}}}) {
        Lender l = MakeLender("L", c.rate, 10);
        l.SetLoan(c.owed);
        for (std::size_t d = 0; d < c.days.size(); ++d) {
            l.AdvanceDay();
            EXPECT_EQ(l.LoanAmount(), c.days[d]) << c.owed << " day " << d + 1;
            EXPECT_EQ(l.LoanDay(), static_cast<int>(d + 1));
        }
    }
    Lender none = MakeLender("None", 0.1f, 3);
    // Without a loan a day must not count, nor leave a day entry in the prefs.
    none.AdvanceDay();
    EXPECT_EQ(none.LoanDay(), 0);
    EXPECT_FALSE(Engine::Prefs::HasKey("lender.None.day"));
}

TEST_F(Bank, LoansAreRequestedOnceAndRepaidInFull) {
    Lender l = MakeLender("City", 0.1f, 3);
    bank->lenders = {&l};
    l.RequestLoan(500);
    // A second request while a loan is open has to be ignored, otherwise the balance and the debt
    // would both reach 1000.
    l.RequestLoan(500);
    EXPECT_EQ(BankManager::Bank(), 500);
    EXPECT_EQ(l.LoanAmount(), 500);
    EXPECT_EQ(bank->Debt(), 500);
    EXPECT_EQ(bank->NetWorth(), 0);

    BankManager::SetBank(499);
    // One short of the debt: repayment is all or nothing, so neither the balance nor the loan may
    // change.
    EXPECT_FALSE(l.RepayLoan());
    EXPECT_EQ(BankManager::Bank(), 499);
    EXPECT_EQ(l.LoanAmount(), 500);
    BankManager::SetBank(500);
    // Set by hand to show that a closed lender still accepts repayment and that paying in full
    // opens it again.
    l.state = Tolvane::LenderState::CLOSED;
    EXPECT_TRUE(l.RepayLoan());
    EXPECT_EQ(BankManager::Bank(), 0);
    EXPECT_EQ(l.LoanAmount(), 0);
    EXPECT_EQ(l.state, Tolvane::LenderState::OPEN);
    EXPECT_FALSE(l.RepayLoan()); // nothing owed
}

TEST_F(Bank, DaysDueStayWithinTheTerm) {
    Lender l = MakeLender("Quick", 0.1f, 3);
    l.SetLoan(100);
    struct Case {
        int day, due;
        bool pastDue;
    };
    // Days due are the term minus the loan day, kept between 0 and the term. With a term of 3, day
    // 2 leaves 1, day 7 leaves 0 rather than -4, and day -5 leaves 3 rather than 8. The loan is
    // past due as soon as the day equals the term.
    for (const Case& c :
         {Case{0, 3, false}, Case{2, 1, false}, Case{3, 0, true}, Case{7, 0, true}, Case{-5, 3, false}}) {
        l.SetLoanDay(c.day);
        EXPECT_EQ(l.DaysDue(), c.due) << c.day;
        EXPECT_EQ(l.PastDue(), c.pastDue) << c.day;
    }
    // The same end state, reached through AdvanceDay instead of by setting the day.
    l.SetLoan(100);
    for (int i = 0; i < 3; ++i)
        l.AdvanceDay();
    EXPECT_EQ(l.DaysDue(), 0);
    EXPECT_TRUE(l.PastDue());
    l.SetLoanAmount(0);
    EXPECT_FALSE(l.PastDue()); // nothing owed is never past due
}

TEST_F(Bank, ClearLoansResetsEveryLender) {
    Lender a = MakeLender("A", 0.1f, 3), b = MakeLender("B", 0.1f, 3);
    bank->lenders = {&a, &b};
    a.SetLoan(10);
    b.SetLoan(20);
    b.SetLoanDay(2);
    bank->ClearLoans();
    EXPECT_EQ(bank->Debt(), 0);
    EXPECT_EQ(b.LoanDay(), 0);
}

TEST_F(Bank, LoanDaysFollowTheLocalCalendar) {
    Lender l = MakeLender("Shop", 0.1f, 7);
    bank->lenders = {&l};
    rt.Step(0.02f); // the bank's first frame records today
    // 20809 is the day number of 22 December 2026, so 20812 at the end of this test is 25
    // December.
    EXPECT_EQ(Engine::Prefs::GetInt(BankManager::LAST_DAY_KEY), 20809);
    l.SetLoan(1000);

    bank->AdvanceLoanDays({2026, 12, 22, 23, 59, 59}); // later the same day
    EXPECT_EQ(l.LoanDay(), 0);
    bank->AdvanceLoanDays({2026, 12, 23, 0, 0, 1}); // just past midnight
    EXPECT_EQ(l.LoanDay(), 1);
    EXPECT_EQ(l.LoanAmount(), 1100);
    // Both missed days are charged in one call, with interest compounding: 1100 becomes 1210, then
    // 1331.
    bank->AdvanceLoanDays({2026, 12, 25, 9, 0, 0}); // opened again two days later
    EXPECT_EQ(l.LoanDay(), 3);
    EXPECT_EQ(l.LoanAmount(), 1331);
    bank->AdvanceLoanDays({2026, 12, 20, 9, 0, 0}); // clock set back: no rewind, no interest
    // The stored day must not have moved back to the 20th. If it had, returning to the 25th would
    // charge five more days.
    bank->AdvanceLoanDays({2026, 12, 25, 18, 0, 0});
    EXPECT_EQ(l.LoanDay(), 3);
    EXPECT_EQ(Engine::Prefs::GetInt(BankManager::LAST_DAY_KEY), 20812);
}

TEST_F(Bank, ANewRunAdvancesTheLoansOfTheDaysAway) {
    Lender l = MakeLender("Shop", 0.1f, 7);
    Engine::Prefs::SetInt(BankManager::LAST_DAY_KEY, 20807); // last played two days ago
    l.SetLoan(1000);
    bank->lenders = {&l};
    // The first frame compares the stored day with today: 20809 - 20807 gives two days of
    // interest, 1000 to 1100 to 1210. The lender must be in the bank's list and have its loan
    // before this step.
    rt.Step(0.02f);
    EXPECT_EQ(l.LoanDay(), 2);
    EXPECT_EQ(l.LoanAmount(), 1210);
}

} // namespace
