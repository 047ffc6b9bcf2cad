#pragma once
// BankManager: the one service that reads and writes the coin accounts ("bank." + account name,
// through PlayerStats so a change is also announced there) and raises OnBankUpdate after every
// balance write. It sums the loans of its lenders into Debt and NetWorth.
//
// The account operations are static: they work (without the signal) when no bank is in the scene,
// so game logic may pay coins from anywhere. Sums stop at the int32 limits instead of wrapping.
//
// Loan days follow the local calendar: on its first frame the bank compares today's local date
// with the last day the game was played ("lenders.last.day") and advances every outstanding loan
// once per day since. A clock set back never rewinds the stored day.

#include "economy/BankUpdateEvent.h"
#include "economy/Lender.h"
#include "engine/culture/DateTime.h"
#include "framework/Manager.h"

#include <string>
#include <vector>

namespace Tolvane {

class BankManager : public Manager<BankManager> {
public:
    static constexpr const char* MAIN_ACCOUNT = "bank";
    static constexpr const char* LAST_DAY_KEY = "lenders.last.day";

    std::vector<Lender*> lenders; // data assets; they outlive the scene
    BankUpdateEvent OnBankUpdate;

    static std::string AccountKey(const std::string& accountName) { return "bank." + accountName; }
    static int GetAccountBalance(const std::string& accountName);
    static void SetAccountBalance(int value, const std::string& accountName);
    static void Transaction(int amount, const std::string& accountName);
    // The main account "bank".
    static int Bank();
    static void SetBank(int value);

    int Debt() const;
    int NetWorth() const;
    void ClearLoans();

    // Advances the loans by the local calendar days since the last recorded day, and records
    // `today`. The first call on a fresh install only records the day.
    void AdvanceLoanDays(const Engine::DateTime& today);

    void Start() override;
};

} // namespace Tolvane
