#pragma once
// The economy's data files, read and checked at start-up:
//   data/bank.json   {"payouts": {...}, "bonus": {...}, "lenders": [...]}
//   data/items.json  {"items": [...]}
// Every fault gets one message "<file>: lender <n> "<name>": <fault>" or
// "<file>: item <n> "<name>": <fault>" (n is 1-based); faults of the file itself name only the
// file. data/README.md gives the format for authors. The loaded assets keep their addresses for
// the life of the result (the services point at them).

#include "economy/Lender.h"
#include "economy/VirtualItem.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

// Coins paid for play.
struct CoinPayouts {
    int pathLevel = 0;          // per completed path level
    int blockGame = 0;          // per finished block game
    int blockPointsPerCoin = 0; // and one coin per this many points of its score (0: none)

    int ForBlockGame(int score) const;
};

// Coins for a game: `base`, plus one per `pointsPerCoin` points of a positive score (0: none),
// stopping at the int limit.
int CoinsForGame(int base, int score, int pointsPerCoin);

struct BonusSettings {
    int amount = 0;
    float periodSeconds = 3600.0f;
};

struct BankData {
    std::deque<Lender> lenders;
    CoinPayouts payouts;
    BonusSettings bonus;
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
    std::vector<Lender*> LenderList();
};

struct ItemCatalog {
    std::vector<std::unique_ptr<VirtualItem>> items; // catalogue order
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
    std::vector<VirtualItem*> ItemList() const;
    // By asset name; null when absent.
    VirtualItem* Find(std::string_view assetName) const;
};

BankData LoadBankData(const std::string& path);
BankData ParseBankData(std::string_view text, const std::string& fileName);
ItemCatalog LoadItemCatalog(const std::string& path);
ItemCatalog ParseItemCatalog(std::string_view text, const std::string& fileName);

} // namespace Tolvane
