/*
 * Stores account balances, announces their changes and ages the lenders' loans by calendar days.
 * Balance changes made here all pass through SetAccountBalance, so payments and direct writes are
 * announced alike. Loan ageing is separate: it runs at start, compares day numbers and keeps the
 * last one in the preferences.
 */
#include "economy/BankManager.h"

#include "engine/app/Application.h"
#include "engine/prefs/Prefs.h"
#include "scores/Int32Saturation.h"
#include "scores/PlayerStats.h"

#include <chrono>

namespace Tolvane {

namespace {

// A loan of this many days has long stopped at the int32 limit; more iterations change nothing.
constexpr int kMostDaysAdvanced = 3660;

// Counts days from 1 January 1970, so 2 January 1970 is 1 and subtracting two results gives the
// days between them across month and year ends.
int DayNumber(const Engine::DateTime& d) {
    using namespace std::chrono;
    const sys_days day{year{d.year} / month{static_cast<unsigned>(d.month)} /
                       std::chrono::day{static_cast<unsigned>(d.day)}};
    return static_cast<int>(day.time_since_epoch().count());
}

} // namespace

int BankManager::GetAccountBalance(const std::string& accountName) {
    return PlayerStats::GetInt(AccountKey(accountName), 0);
}

void BankManager::SetAccountBalance(int value, const std::string& accountName) {
    // Stored before the signal is raised, so a listener that reads the balance back gets the new
    // one.
    PlayerStats::SetInt(AccountKey(accountName), value);
    if (BankManager* bank = Instance())
        bank->OnBankUpdate.Invoke(accountName, value);
}

void BankManager::Transaction(int amount, const std::string& accountName) {
    // A balance of 2147483600 plus 100 stops at 2147483647.
    SetAccountBalance(SaturatingAdd(GetAccountBalance(accountName), amount), accountName);
}

int BankManager::Bank() {
    return GetAccountBalance(MAIN_ACCOUNT);
}

void BankManager::SetBank(int value) {
    SetAccountBalance(value, MAIN_ACCOUNT);
}

int BankManager::Debt() const {
    int debt = 0;
    for (const Lender* lender : lenders)
        if (lender)
            debt = SaturatingAdd(debt, lender->LoanAmount());
    return debt;
}

int BankManager::NetWorth() const {
    // Goes negative when the loans exceed the balance: 100 in the bank and 250 owed give -150.
    return SaturatingSub(Bank(), Debt());
}

void BankManager::ClearLoans() {
    for (Lender* lender : lenders)
        if (lender)
            lender->Reset();
}

void BankManager::AdvanceLoanDays(const Engine::DateTime& today) {
    if (!today.IsValid())
        return;
    const int day = DayNumber(today);
    if (!Engine::Prefs::HasKey(LAST_DAY_KEY)) {
        Engine::Prefs::SetInt(LAST_DAY_KEY, day);
        return;
    }
    const int last = Engine::Prefs::GetInt(LAST_DAY_KEY, day);
    // Covers a second start on the same day as well as an earlier date; neither touches the loans
    // or the record.
    if (day <= last)
        return;
    // The difference is taken in long long so that it cannot overflow before the cap applies. Days
    // 20000 and 20003 give 3 rounds.
    const int days =
        static_cast<int>(std::min<long long>(static_cast<long long>(day) - last, kMostDaysAdvanced));
    for (Lender* lender : lenders)
        if (lender)
            for (int i = 0; i < days; ++i)
                lender->AdvanceDay();
    // Today is recorded even when the cap cut the rounds short, so the days beyond it are not made
    // up later.
    Engine::Prefs::SetInt(LAST_DAY_KEY, day);
}

void BankManager::Start() {
    AdvanceLoanDays(Engine::Application::Now());
}

} // namespace Tolvane
