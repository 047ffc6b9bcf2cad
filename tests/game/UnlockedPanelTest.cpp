// The "unlocked" panel names the level reached and what it made available.

#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/LevelScreens.h"
#include "scores/PlayerStats.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

TEST(UnlockedPanel, NamesTheLevelAndWhatItUnlocked) {
    Culture::SetCurrent("en-US");
    Prefs::DeleteAll();
    Prefs::SetInt(PlayerStats::USER_LEVEL_KEY, 1200);
    Runtime rt;
    SceneObject* panel = UI::CreateUIObject(rt, "unlocked", nullptr);
    panel->SetActive(false);
    auto* unlocked = panel->AddComponent<UnlockedPanel>();
    unlocked->title = UI::CreateUIObject(rt, "Title", panel)->AddComponent<UI::Text>();
    unlocked->details = UI::CreateUIObject(rt, "Details", panel)->AddComponent<UI::Text>();
    std::vector<int> asked;
    unlocked->unlockForLevel = [&asked](int level) {
        asked.push_back(level);
        return std::vector<std::string>{"Red ship", "Gold trail"};
    };
    panel->SetActive(true);
    EXPECT_EQ(unlocked->title->GetText(), "Level 1,200!");
    EXPECT_EQ(unlocked->details->GetText(), "New in the store: Red ship, Gold trail");
    EXPECT_EQ(asked, std::vector<int>{1200});

    panel->SetActive(false);
    unlocked->unlockForLevel = nullptr;
    panel->SetActive(true);
    EXPECT_EQ(unlocked->details->GetText(), "A new level reached. Keep playing for more!");
    Culture::UseEnvironment();
}
