// The leaderboard screen: its rows (leader template first, the player's row coloured, ranks and
// scores as text), the start button held back, the bonus marker, and the board it loads.

#include "scores/ScorePanel.h"

#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"
#include "framework/TimerManager.h"
#include "platform/SandboxLeaderboardService.h"
#include "scores/LocalSocialPlatform.h"
#include "scores/SocialManager.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

namespace {

// Compared for exact equality below, and different from the zero colour expected on a row that is
// not the player's, so a match shows that cellColor reached the row's image.
constexpr Rgba kOwnRow{0.2f, 0.6f, 1.0f, 0.5f};

// Leaves the remaining fields of the record at their defaults, leaderboardId among them, because
// these rows are handed straight to Generate without a lookup by board.
ScoreRecord Entry(std::string user, std::int64_t value, int rank) {
    ScoreRecord r;
    r.userId = std::move(user);
    r.value = value;
    r.rank = rank;
    return r;
}

// Member order matters here: service takes a reference to rt, so rt is declared before it, and the
// members are initialised before the constructor body builds the scene from them.
struct ScorePanelTest : ::testing::Test {
    Runtime rt;
    Platform::SandboxLeaderboardService service{rt};
    SocialPlatforms::LocalSocialPlatform store;
    GameMode squares;
    ScorePanel* panel = nullptr;
    SceneObject* content = nullptr;
    SceneObject* bonus = nullptr;
    SceneObject* start = nullptr;
    // Made by member initialisers, so both templates exist when the constructor body instantiates
    // them under the content object.
    TemplateRef leaderRow = Row("Leader", true);
    TemplateRef otherRow = Row("Other", false);

    // The leader's row carries a crown.
    static TemplateRef Row(const char* name, bool crown) {
        return MakeTemplate(name, [crown](SceneObject& o) {
            o.AddComponent<UI::Image>();
            Runtime& rt = o.GetRuntime();
            // Every label starts out as "template", so a label the panel leaves alone can be told
            // from one it filled in; "note" is the one expected to keep this text.
            for (const char* text : {"userid", "rank", "score", "note"})
                UI::CreateUIObject(rt, text, &o)->AddComponent<UI::Text>()->SetText("template");
            if (crown)
                UI::CreateUIObject(rt, "crown", &o);
        });
    }
    // The crown exists only in the leader's template, so finding it among a row's direct children
    // shows which template the row was cloned from.
    static bool Crowned(SceneObject* row) {
        for (Transform* child : row->GetTransform().Children())
            if (child->GetSceneObject().Name() == "crown")
                return true;
        return false;
    }

    // The culture is fixed because the expected texts depend on it: 1234 becomes "1,234" through
    // the grouping of en-US. Stored preferences are wiped so that a score left by an earlier test
    // cannot leak in.
    ScorePanelTest() {
        Culture::SetCurrent("en-US");
        Prefs::DeleteAll();
        // This name ends up as the last part of the board id, giving the "Tolvane.Squares" that
        // the refresh test reports to.
        squares.displayName = "Squares";
        Runtime::BuildScope scope(rt);
        SceneObject* services = rt.CreateObject("Services");
        services->AddComponent<SocialManager>();
        services->AddComponent<TimerManager>();
        services->AddComponent<GameManager>()->gameModes = {&squares};

        SceneObject* screen = UI::CreateUIObject(rt, "Leaderboard", nullptr);
        // Switched off before the panel is added, so each test chooses the moment of the first
        // showing by calling SetActive(true).
        screen->SetActive(false);
        content = UI::CreateUIObject(rt, "Content", screen);
        panel = screen->AddComponent<ScorePanel>();
        panel->scrollViewContent = content;
        panel->header = UI::CreateUIObject(rt, "Header", content);
        // Both template instances sit under the same parent as the rows made from them, which is
        // why Rows() has to filter them out again.
        panel->itemTemplateLeader = rt.Instantiate(*leaderRow, content);
        panel->itemTemplate = rt.Instantiate(*otherRow, content);
        panel->cellColor = kOwnRow;
        bonus = UI::CreateUIObject(rt, "Bonus", screen);
        start = UI::CreateUIObject(rt, "Start", screen);
        panel->bonusUI = bonus;
        panel->startGame = start->AddComponent<UI::Button>();
    }
    // The culture is global state, so it is put back for whatever test runs next in the process.
    ~ScorePanelTest() override { Culture::UseEnvironment(); }

    // Collects the children of the content object other than the header and the two templates.
    // Child order is kept, so index 0 is the first row on the screen.
    std::vector<SceneObject*> Rows() const {
        std::vector<SceneObject*> rows;
        for (Transform* child : content->GetTransform().Children()) {
            SceneObject* o = &child->GetSceneObject();
            if (o != panel->header.Get() && o != panel->itemTemplateLeader.Get() &&
                o != panel->itemTemplate.Get())
                rows.push_back(o);
        }
        return rows;
    }
    // Returns "(none)" when no label has the name, which keeps a missing label apart from one with
    // empty text, such as the rank of an unranked entry.
    static std::string Text(SceneObject* row, const std::string& name) {
        for (UI::Text* t : row->GetComponentsInChildren<UI::Text>(true))
            if (t->GetSceneObject()->Name() == name)
                return t->GetText();
        return "(none)";
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            rt.Step(dt);
    }
};

} // namespace

TEST_F(ScorePanelTest, RowsShowNamesRanksAndScoresWithThePlayersRowColoured) {
    // The name given here is the signed-in player; it equals the user id of the second entry, and
    // that match is what colours rows[1].
    service.ConnectStore(&store, "anna");
    panel->GetSceneObject()->SetActive(true);
    // The rank -1 stands for "no rank" and must give an empty label, not "#-1".
    panel->Generate({Entry("ben", 125, 1), Entry("anna", 7, 2), Entry("cleo", 3, -1)});
    const std::vector<SceneObject*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Name(), "ben");
    // The value goes through the default scoreFormat, which adds the unit; the second half of the
    // test swaps the format and the unit disappears.
    EXPECT_EQ(Text(rows[0], "score"), "125 sec");
    EXPECT_EQ(Text(rows[0], "rank"), "#1");
    EXPECT_EQ(Text(rows[0], "userid"), "ben") << "no profile: the user id";
    EXPECT_EQ(Text(rows[0], "note"), "template");
    EXPECT_EQ(Text(rows[2], "rank"), "") << "no rank, no text";
    EXPECT_EQ(rows[1]->GetComponent<UI::Image>()->Color(), kOwnRow);
    // A row of somebody else gets a zero colour, alpha included, so the tint marks the player
    // alone.
    EXPECT_EQ(rows[0]->GetComponent<UI::Image>()->Color(), Rgba(0.0f));
    EXPECT_TRUE(rows[0]->ActiveSelf());
    EXPECT_TRUE(Crowned(rows[0]));
    EXPECT_FALSE(Crowned(rows[1]));
    // With entries present the header is shown, while the two templates stay hidden; only their
    // clones are active.
    EXPECT_TRUE(panel->header->ActiveSelf());
    EXPECT_FALSE(panel->itemTemplateLeader->ActiveSelf());
    EXPECT_FALSE(panel->itemTemplate->ActiveSelf());

    // Listing again replaces the rows; the first always comes from the leader's template.
    panel->scoreFormat = "{0:N0}";
    // Going from three rows to one shows that the old rows are removed first and not added to;
    // 1234 with "{0:N0}" reads "1,234".
    panel->Generate({Entry("dan", 1234, 1)});
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Text(Rows()[0], "score"), "1,234");
    EXPECT_TRUE(Crowned(Rows()[0])) << "a single entry is the leader too";
    // An empty list is valid input and simply clears the rows.
    panel->Generate({});
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ScorePanelTest, ShowingTheScreenHoldsTheStartButtonBackForASecondAndShowsTheBonusWhenReady) {
    bool ready = false;
    // Captures the local by reference, so setting ready later changes what the panel is told the
    // next time it asks.
    panel->bonusReady = [&ready] { return ready; };
    panel->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(bonus->ActiveSelf());
    EXPECT_FALSE(start->ActiveSelf());
    // Three frames of 0.3 s make 0.9 s, still short of the second; the next 0.2 s brings the total
    // to 1.1 s and the button appears.
    Frames(3, 0.3f);
    EXPECT_FALSE(start->ActiveSelf());
    Frames(1, 0.2f);
    EXPECT_TRUE(start->ActiveSelf());

    // The screen is hidden and shown again so that the panel asks bonusReady afresh after the
    // answer has changed.
    panel->GetSceneObject()->SetActive(false);
    ready = true;
    panel->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(bonus->ActiveSelf());
    // ready is still true here, so the marker can only go away because the callback itself is
    // empty.
    panel->bonusReady = nullptr;
    panel->GetSceneObject()->SetActive(false);
    panel->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(bonus->ActiveSelf()) << "no bonus button bound: no marker";
}

TEST_F(ScorePanelTest, RefreshListsTheModesBoardOnceTheServiceHasAnswered) {
    EXPECT_EQ(ScorePanel::LeaderboardId(), "Tolvane.Squares");
    service.ConnectStore(&store, "anna");
    // A score is stored under the name signed in at that moment: 40 goes to anna, and after the
    // name changes, 90 goes to ben.
    store.ReportScore(40, "Tolvane.Squares", nullptr);
    service.SetPlayerName("ben");
    store.ReportScore(90, "Tolvane.Squares", nullptr);
    // The highest value of the three, but on another board; if boards were mixed up it would show
    // as a third row at the top.
    store.ReportScore(999, "Tolvane.Other", nullptr);
    panel->GetSceneObject()->SetActive(true);
    panel->Refresh();
    // Refresh does not wait for the answer, so right after the call the list is still hidden; the
    // frames that follow let the service reply.
    EXPECT_FALSE(panel->header->ActiveSelf());
    Frames(4);
    const std::vector<SceneObject*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // Highest score first: ben with 90 is above anna with 40, although anna reported earlier.
    EXPECT_EQ(Text(rows[0], "userid"), "ben");
    EXPECT_EQ(Text(rows[1], "score"), "40 sec");
    // The coloured row follows the current player name, ben, and not the name the store was
    // connected with.
    EXPECT_EQ(rows[0]->GetComponent<UI::Image>()->Color(), kOwnRow);

    panel->Refresh();
    // Checked before any frame runs, so the rows must be gone by the time Refresh returns. After
    // the reply there are two again, not four.
    EXPECT_TRUE(Rows().empty()) << "the old board is not shown while the new one loads";
    Frames(4);
    EXPECT_EQ(Rows().size(), 2u);
}

// ConnectStore is not called here, so nobody is signed in. Even after the frames that sufficed for
// an answer in the previous test, Refresh must leave header, template and rows hidden.
TEST_F(ScorePanelTest, WithoutASignedInServiceTheListStaysHidden) {
    panel->GetSceneObject()->SetActive(true);
    panel->Refresh();
    Frames(4);
    EXPECT_FALSE(panel->header->ActiveSelf());
    EXPECT_FALSE(panel->itemTemplate->ActiveSelf());
    EXPECT_TRUE(Rows().empty());
}
