/*
 * Checks how PanelManager opens, closes and finds panels by name, by list or by component type.
 * The fixture lists five panels, two of them with the same name, and puts a probe on each that
 * counts enable and disable handlers. Tests compare the open panels as a string of flags, and use
 * the probes where the flags look the same but the handlers may have run. Opening one name closes
 * every panel first, while opening a list leaves a panel alone if it is to stay open.
 */
#include "framework/PanelManager.h"

#include "PanelScene.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using Names = std::vector<std::string>;

namespace {

// Counts the enable and disable handlers of its panel and keeps the value of each "OnPanelOpen".
struct PanelProbe : Component {
    int enabled = 0;
    int disabled = 0;
    std::vector<int> opened;
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
    void OnNotification(std::string_view name, const std::any& value) override {
        // -1 stands for a notification without a value. A value of a type other than int would
        // make any_cast throw.
        if (name == "OnPanelOpen")
            opened.push_back(value.has_value() ? std::any_cast<int>(value) : -1);
    }
};
// Marks the panels that a typed Open looks for.
struct StorePage : Component {};

// The game's panels, in this order: "main", "gameover", a second "gameover", "ingame", "unlocked".
class Panels : public TestSupport::PanelScene {
protected:
    Panels() {
        // The order matters: probes[i], PanelAt(i) and digit i of Flags() all mean the same panel.
        for (const char* name : {"main", "gameover", "gameover", "ingame", "unlocked"})
            probes.push_back(AddPanel(name)->AddComponent<PanelProbe>());
    }
    SceneObject* PanelAt(int i) const { return panels->panels[static_cast<std::size_t>(i)].Get(); }
    // Which of the five panels are open, as 0/1 flags in list order.
    std::string Flags() const {
        std::string s;
        for (const auto& p : panels->panels)
            s += p->ActiveSelf() ? '1' : '0';
        return s;
    }

    LogCapture log;
    std::vector<PanelProbe*> probes;
};

} // namespace

TEST_F(Panels, OpenByNameClosesEveryPanelAndOpensTheFirstWithThatName) {
    struct Case {
        const char* name;
        const char* open;
    };
    // The cases run one after another on the same panels, so each also shows that the panel of the
    // case before was closed. "Main" opens nothing because names are compared with their case.
    for (const Case& c : {Case{"ingame", "00010"}, Case{"gameover", "01000"}, Case{"main", "10000"},
                          Case{"Main", "00000"}, Case{"nowhere", "00000"}, Case{"", "00000"}}) {
        panels->Open(c.name);
        EXPECT_EQ(Flags(), c.open) << "Open(\"" << c.name << "\")";
    }
    EXPECT_TRUE(log.Entries().empty()) << "an unknown name is ignored without a message";
}

TEST_F(Panels, DuplicateNamesOpenTheFirstGetTheFirstAndCloseBoth) {
    // The list names "main" last, yet the flags follow the panels' own order.
    panels->Open(Names{"gameover", "main"});
    EXPECT_EQ(Flags(), "11100") << "a list opens both panels of the name";
    EXPECT_EQ(panels->Get("gameover"), PanelAt(1));
    panels->Close("gameover");
    EXPECT_EQ(Flags(), "10000") << "Close closes both and leaves the others";
    panels->Open("gameover");
    EXPECT_EQ(Flags(), "01000");
    EXPECT_EQ(panels->Get("nowhere"), nullptr);
}

TEST_F(Panels, OpenListSetsExactlyTheNamedPanelsAndLeavesAStayingPanelAlone) {
    panels->Open("ingame");
    panels->Open(Names{"ingame", "unlocked", "nowhere"});
    EXPECT_EQ(Flags(), "00011");
    EXPECT_EQ(probes[3]->disabled, 1) << "closed by the first Open only; the list leaves it open";
    // The first enable came when the panel was made and the second from Open("ingame"), which
    // closed it and opened it again. The list added neither an enable nor a disable.
    EXPECT_EQ(probes[3]->enabled, 2);

    panels->Open(Names{});
    EXPECT_EQ(Flags(), "00000") << "an empty list closes every panel";
}

TEST_F(Panels, ReopeningTheOpenPanelRunsItsDisableAndEnableHandlersAgain) {
    panels->Open("main");
    // The counts are taken after the first Open, so the set-up and that call do not enter into the
    // comparison.
    const int enabled = probes[0]->enabled;
    const int disabled = probes[0]->disabled;
    panels->Open("main");
    EXPECT_EQ(Flags(), "10000");
    EXPECT_EQ(probes[0]->enabled, enabled + 1);
    EXPECT_EQ(probes[0]->disabled, disabled + 1);
}

TEST_F(Panels, TypedOpenOpensAndNotifiesThePanelsWithTheComponentAndReturnsTheLast) {
    // Two panels get the component, the first and the fourth, so that opening both can be told
    // from returning just the last.
    StorePage* first = PanelAt(0)->AddComponent<StorePage>();
    StorePage* last = PanelAt(3)->AddComponent<StorePage>();
    (void)first;
    panels->CloseAll();

    EXPECT_EQ(panels->Open<StorePage>(std::any(7)), last);
    EXPECT_EQ(Flags(), "10010");
    EXPECT_EQ(probes[0]->opened, std::vector<int>{7});
    EXPECT_EQ(probes[3]->opened, std::vector<int>{7});
    // A panel without the component is not notified.
    EXPECT_TRUE(probes[1]->opened.empty());

    // A type no panel carries closes them all.
    EXPECT_EQ(panels->Open<TestSupport::NotificationLog>(std::any()), nullptr);
    EXPECT_EQ(Flags(), "00000");
}

TEST_F(Panels, GetOpenPanelIsTheFirstOpenInListOrder) {
    panels->CloseAll();
    EXPECT_EQ(panels->GetOpenPanel(), nullptr);
    // "unlocked" is named first, but "gameover" comes earlier among the panels and is the one
    // found.
    panels->Open(Names{"unlocked", "gameover"});
    EXPECT_EQ(panels->GetOpenPanel(), PanelAt(1));
    // A panel counts as open by its own flag, even below a hidden parent.
    canvasObject->SetActive(false);
    EXPECT_EQ(panels->GetOpenPanel(), PanelAt(1));
}

TEST_F(Panels, AButtonOpensAPanelByNameThroughThePointer) {
    panels->Open("main");
    UI::Button* play = AddButton("Play", {0, 0}, {300, 120}, PanelAt(0));
    // Goes through Instance() instead of the fixture's pointer, so the tap also depends on the
    // manager being found that way.
    play->onClick.AddPersistentListener([] { PanelManager::Instance()->Open("ingame"); });
    Frame();
    Tap(ScreenPoint(play));
    EXPECT_EQ(Flags(), "00010");
    EXPECT_EQ(PanelManager::Instance(), panels);
}
