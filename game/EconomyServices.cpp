// The economy in the scene: the bank with its lenders, the item store with a free theme and track
// equipped on a fresh install (the first rank offered for sale), the equipped theme and track
// applied, and the coins paid for a finished level or game.

#include "audio/AudioManager.h"
#include "economy/BankManager.h"
#include "economy/CoinPayout.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/Log.h"
#include "framework/GameManager.h"
#include "game/ColourMark.h"
#include "game/EquippedMusic.h"
#include "game/LevelUnlocks.h"
#include "game/NoticeDots.h"
#include "game/PanelOpened.h"
#include "game/SceneBuild.h"
#include "game/ThemeStyler.h"
#include "scores/NotificationManager.h"
#include "scores/TextAnimation.h"

namespace Tolvane {

namespace {

constexpr float kPayoutCountSeconds = 0.6f;

// The rank offered from the start; later ranks are unlocked by play.
constexpr int kFirstRank = 1;

// Each music item plays the synthesised track it names.
void BindMusic(const SceneBuild& s, const std::vector<VirtualItem*>& items) {
    for (VirtualItem* item : items) {
        auto* music = dynamic_cast<MusicMetadata*>(item);
        if (!music || music->audio)
            continue;
        for (const AudioClipReference& clip : s.content.sounds.music)
            if (clip.name == music->track)
                music->audio = clip.clip;
        if (!music->audio)
            Engine::Log::Warning("Economy: music item \"" + music->assetName + "\" names the track \"" +
                                 music->track + "\", which the game does not have");
    }
}

// Offers a rank of the category for sale; anything newly offered raises the store's notice.
void OfferRank(VirtualStoreManager& store, std::string_view category, int rank,
               NotificationManager* notices) {
    const std::size_t before = store.GetPurchasableItems(category).size();
    store.SetPurchasable(category, rank);
    if (notices && store.GetPurchasableItems(category).size() > before)
        notices->SetNotification(kStoreNotice);
}

} // namespace

void BuildEconomyServices(SceneBuild& s, Engine::SceneObject* services) {
    auto* bank = services->AddComponent<BankManager>();
    auto* store = services->AddComponent<VirtualStoreManager>();
    s.bank = bank;
    s.store = store;
    if (s.content.bank)
        bank->lenders = s.content.bank->LenderList();
    if (s.content.items) {
        store->items = s.content.items->ItemList();
        BindMusic(s, store->items);
        EquipDefault(*store, kThemeCategory);
        EquipDefault(*store, kMusicCategory);
        auto* notices = services->GetComponent<NotificationManager>();
        OfferRank(*store, kThemeCategory, kFirstRank, notices);
        OfferRank(*store, kMusicCategory, kFirstRank, notices);
        if (const auto* music = dynamic_cast<const MusicMetadata*>(EquippedItem(*store, kMusicCategory)))
            if (music->audio)
                if (auto* audio = services->GetComponent<AudioManager>())
                    audio->playMusicOnAwake = music->track;
    }
    services->AddComponent<EquippedMusic>();
    // Wakes before the game enters its first state, so the first board already wears the theme.
    s.themeStyler = services->AddComponent<ThemeStyler>();
    s.themeStyler->holder = s.look;
    s.themeStyler->defaultBlock = s.content.sprites.block;
}

Engine::SceneObject* AddCoinPayout(SceneBuild& s, Engine::SceneObject* screen, bool blockGame,
                                   Engine::UI::Text* amountText) {
    if (!s.content.bank)
        return nullptr;
    const CoinPayouts& payouts = s.content.bank->payouts;
    // On a child made last, so the screen's balance is showing before the coins arrive and counts up.
    auto* payout = s.rt.CreateObject("CoinPayout", screen)->AddComponent<CoinPayout>();
    payout->amountText = amountText;
    if (blockGame) {
        payout->coins = payouts.blockGame;
        payout->scoreKey = GameManager::CURRENT_SCORE_KEY;
        payout->pointsPerCoin = payouts.blockPointsPerCoin;
    } else {
        payout->coins = payouts.pathLevel;
    }
    // The pay-out counts up from nothing as the screen opens (at once with reduced motion).
    Engine::Handle<CoinPayout> counted = payout;
    payout->GetSceneObject()->AddComponent<PanelOpened>()->opened.AddPersistentListener([counted] {
        Engine::UI::Text* text = counted ? counted->amountText.Get() : nullptr;
        if (!text || !text->GetSceneObject()->ActiveInHierarchy() || MotionGate::Reduced())
            return;
        if (auto* running = text->GetComponent<UI::TextAnimation>())
            text->GetRuntime().Destroy(running); // reopened mid-count
        text->GetSceneObject()->AddComponent<UI::TextAnimation>()->Init(
            kPayoutCountSeconds, 0.0f, static_cast<float>(counted->Amount()), counted->amountFormat);
    });
    return payout->GetSceneObject();
}

} // namespace Tolvane
