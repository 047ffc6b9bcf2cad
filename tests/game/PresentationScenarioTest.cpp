// How the screens show the player's progress and feedback, in the real scene, headless, played with
// the keyboard over a pack of two one-row levels.

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/DialogManager.h"
#include "framework/GameManager.h"
#include "game/GameScene.h"
#include "game/PlayerOptions.h"
#include "game/SceneBuild.h"
#include "pathpuzzle/PathPuzzle.h"
#include "tests/game/HeadlessGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace Tolvane;

namespace {

namespace fs = std::filesystem;

// Each level is solved by stepping right.
constexpr const char* kLevels =
    R"({"levels": [{"blockCount": 3, "rows": ["S##"]}, {"blockCount": 4, "rows": ["S###"]}]})";

struct PresentationScenario : ::testing::Test, TestSupport::HeadlessGame {
    TestSupport::ScratchFile levels{"two-levels.json", kLevels};

    PresentationScenario() {
        Screen::SetSize(540, 960);
        LoadContent(levels.path.string(), TOLVANE_PIECES_FILE);
    }

    void Start(const char* state) {
        StartScene(state);
        rt.Step(1.0f / 60.0f);
    }
    void Tap(SDL_Keycode key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.key.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            input.ProcessEvent(e);
            rt.Step(1.0f / 60.0f);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(1.0f / 60.0f);
    }
    // The text shown in the box `name` below the object `screen`.
    std::string TextIn(const char* screen, const char* name) {
        SceneObject* box = FindBelow(rt.Find(screen), name);
        UI::Text* t = box ? box->GetComponentInChildren<UI::Text>() : nullptr;
        return t ? t->GetText() : std::string("(no text)");
    }
    bool IsState(const char* state) { return GameManager::Instance()->IsState(state); }
    // A click where a person would click the active button `name`: down, then up a frame later.
    void Click(const std::string& name) {
        for (UI::Button* b : rt.FindObjectsOfType<UI::Button>())
            if (b->Name() == name && b->IsActiveAndEnabled()) {
                const Vec2 c = UI::RectTransform::Of(*b->GetSceneObject()).ScreenRect().Center();
                const Vec2 at{c.x, static_cast<float>(Screen::Height()) - c.y};
                ScriptedInput::PointerDown(at);
                Frames(1);
                ScriptedInput::PointerUp(at);
                Frames(1);
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    float AlphaOf(SceneObject* obj) { return obj ? UI::CanvasGroup::Resolve(*obj).alpha : -1.0f; }
};

// The colour markup is part of the expected string because GetText returns the text with its tags:
// Solved(1, 2) is "Solved <color=#ffd75a>1</color> of 2 levels".
std::string Solved(int solved, int total) {
    return "Solved <color=#ffd75a>" + std::to_string(solved) + "</color> of " + std::to_string(total) +
           " levels";
}

TEST_F(PresentationScenario, ProgressLinesCountTheSolvedLevelsOfThisPack) {
    // Left by an older, longer pack: the line counts this one.
    Prefs::SetInt(PathPuzzle::TOTAL_LEVEL_KEY, 5);
    Start(kMainMenuState);
    EXPECT_EQ(TextIn("MainMenuCanvas", "Progress"), Solved(0, 2));

    Tap(SDLK_RETURN); // "Path puzzle"
    ASSERT_TRUE(IsState(kPathPuzzleState));
    // The first level is "S##", so two steps from S fill its three cells.
    Tap(SDLK_RIGHT);
    Tap(SDLK_RIGHT);
    ASSERT_TRUE(IsState(kLevelCompleteState));
    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(IsState(kMainMenuState));
    // The same menu showed 0 solved when the scene started, so this holds only if the line is
    // refreshed when the player comes back.
    EXPECT_EQ(TextIn("MainMenuCanvas", "Progress"), Solved(1, 2));

    Tap(SDLK_RETURN);
    // Play resumes at the second level, "S###", which takes three steps. Solving the last level
    // leads to the game-complete screen, not the level-complete one.
    for (int i = 0; i < 3; ++i)
        Tap(SDLK_RIGHT);
    ASSERT_TRUE(IsState(kGameCompleteState));
    EXPECT_EQ(TextIn(kGameCompleteState, "Detail"), Solved(2, 2));
}

TEST_F(PresentationScenario, TheLevelListBarShowsTheShareOfThePackSolved) {
    Start(kLevelSelectState);
    // Looks the bar up anew at each call, and gives -1 when there is no fill, a value that neither
    // expected share can match.
    const auto fill = [this] {
        SceneObject* bar = FindBelow(rt.Find("LevelSelectCanvas"), "Completion");
        SceneObject* f = FindBelow(bar, "Fill");
        return f ? f->GetComponent<UI::Image>()->FillAmount() : -1.0f;
    };
    EXPECT_EQ(TextIn("LevelSelectCanvas", "Completion"), "0%");
    EXPECT_FLOAT_EQ(fill(), 0.0f);

    Tap(SDLK_RETURN); // the first level, focused
    ASSERT_TRUE(IsState(kPathPuzzleState));
    Tap(SDLK_RIGHT);
    Tap(SDLK_RIGHT);
    ASSERT_TRUE(IsState(kLevelCompleteState));
    Tap(SDLK_ESCAPE);
    // The menu opens with the focus on the path puzzle button, so two Downs are needed to reach
    // the level list.
    Tap(SDLK_DOWN);
    Tap(SDLK_DOWN);
    Tap(SDLK_RETURN); // "Choose a level"
    ASSERT_TRUE(IsState(kLevelSelectState));
    // One of two levels is solved: 1 / 2 = 0.5, shown as 50%.
    EXPECT_EQ(TextIn("LevelSelectCanvas", "Completion"), "50%");
    EXPECT_FLOAT_EQ(fill(), 0.5f);
    Frames(1);
    SceneObject* bar = FindBelow(rt.Find("LevelSelectCanvas"), "Fill");
    SceneObject* rider = FindBelow(bar, "Rider");
    ASSERT_TRUE(bar && rider);
    // The rect is the whole bar's, whatever part of it is filled, so the share is multiplied in: a
    // bar 300 wide puts the rider at x = 150.
    EXPECT_FLOAT_EQ(rider->GetTransform().LocalPosition().x,
                    UI::RectTransform::Of(*bar).GetRect().width * 0.5f)
        << "the glint rides the end of the fill";
}

// The coins a completed level pays count up on the results screen, to the amount paid.
TEST_F(PresentationScenario, ThePayoutCountsUpToTheCoinsPaid) {
    const fs::path bank = TestSupport::ScratchPath("bank.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(bank) << R"({"payouts": {"pathLevel": 40, "blockGame": 3, "blockPointsPerCoin": 10},
  "bonus": {"amount": 50, "periodSeconds": 60}, "lenders": []})";
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadEconomyContent(bank.string(), TOLVANE_ITEMS_FILE, content, errors))
        << (errors.empty() ? "" : errors.front());
    fs::remove(bank);
    Start(kPathPuzzleState);
    Tap(SDLK_RIGHT);
    Tap(SDLK_RIGHT);
    ASSERT_TRUE(IsState(kLevelCompleteState));
    // Read within two frames of the solving key press, about 0.03 seconds, while the count is
    // still short of 40.
    const std::string early = TextIn(kLevelCompleteState, "Amount");
    EXPECT_NE(early, "+40 coins") << "still counting";
    // rfind from position 0 matches only at the very start. This rules out the "(no text)" marker,
    // which would pass the check above.
    EXPECT_EQ(early.rfind("+", 0), 0u) << early;
    Frames(40);
    EXPECT_EQ(TextIn(kLevelCompleteState, "Amount"), "+40 coins");
}

// The results panel below the board fades in as it opens (unless motion is reduced), and takes
// its keys from the first frame all the same.
struct ResultsFade : PresentationScenario {
    void PlayBothLevels(bool reduced);
    float PanelAlpha(const char* state) {
        SceneObject* panel = FindBelow(rt.Find(state), "Panel");
        auto* group = panel ? panel->GetComponent<UI::CanvasGroup>() : nullptr;
        return group ? UI::CanvasGroup::Resolve(*panel).alpha : -1.0f;
    }
};

void ResultsFade::PlayBothLevels(bool reduced) {
    Prefs::SetInt(PlayerOptions::kReducedMotionKey, reduced ? 1 : 0);
    Start(kPathPuzzleState);
    Tap(SDLK_RIGHT);
    Tap(SDLK_RIGHT);
    ASSERT_TRUE(IsState(kLevelCompleteState));
    SceneObject* buttons = FindBelow(rt.Find(kLevelCompleteState), "Buttons");
    if (reduced)
        EXPECT_FLOAT_EQ(PanelAlpha(kLevelCompleteState), 1.0f);
    else
        EXPECT_LT(PanelAlpha(kLevelCompleteState), 0.5f) << "fading in";
    Frames(10);
    // The buttons come up after the title: still hidden once the panel is nearly there.
    if (reduced)
        EXPECT_FLOAT_EQ(AlphaOf(buttons), 1.0f);
    else
        EXPECT_FLOAT_EQ(AlphaOf(buttons), 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(PanelAlpha(kLevelCompleteState), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(AlphaOf(buttons), 1.0f);

    Tap(SDLK_RETURN); // "Next level"
    for (int i = 0; i < 3; ++i)
        Tap(SDLK_RIGHT);
    ASSERT_TRUE(IsState(kGameCompleteState));
    EXPECT_EQ(PanelAlpha(kGameCompleteState) < 1.0f, !reduced);
    Tap(SDLK_RETURN); // "Choose a level", before the panel is fully there
    EXPECT_TRUE(IsState(kLevelSelectState));
}

TEST_F(ResultsFade, ThePanelFadesInAndTakesKeysAtOnce) {
    PlayBothLevels(false);
}

TEST_F(ResultsFade, WithReducedMotionThePanelIsThereAtOnce) {
    PlayBothLevels(true);
}

// Solving the last level of a band tells of the band it opens: a notice over the board that fades
// in, stands a while and goes by itself (or at OK), leaving the keys with the results.
constexpr const char* kBandedLevels =
    R"({"bands": [{"name": "First steps", "levels": 1}, {"name": "Warm-up", "levels": 2}],
  "levels": [{"blockCount": 3, "rows": ["S##"]}, {"blockCount": 4, "rows": ["S###"]},
             {"blockCount": 2, "rows": ["S#"]}]})";

struct BandNoticeScenario : PresentationScenario {
    TestSupport::ScratchFile banded{"banded-levels.json", kBandedLevels};
    BandNoticeScenario() { LoadContent(banded.path.string(), TOLVANE_PIECES_FILE); }
    SceneObject* Notice() { return FindBelow(rt.Find(kLevelCompleteState), "BandNotice"); }
    bool NoticeShown() { return Notice() && Notice()->ActiveInHierarchy(); }
    void SolveFirstLevel(bool reduced) {
        Prefs::SetInt(PlayerOptions::kReducedMotionKey, reduced ? 1 : 0);
        Start(kPathPuzzleState);
        // The option is read once per frame number, and the cases of one process would otherwise
        // reach the notice on the same frame number.
        if (reduced)
            Frames(1);
        Tap(SDLK_RIGHT);
        Tap(SDLK_RIGHT);
        ASSERT_TRUE(IsState(kLevelCompleteState));
    }
};

TEST_F(BandNoticeScenario, TheNoticeOfANewBandFadesInStandsAndGoesByItself) {
    SolveFirstLevel(false);
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(DialogManager::Instance()->GetSceneObject(), Notice());
    EXPECT_EQ(TextIn(kLevelCompleteState, "Message"), "Band 2 of 2: Warm-up\n2 new levels to play");
    EXPECT_LT(AlphaOf(Notice()), 0.2f) << "fading in";
    const float small = UI::RectTransform::Of(*Notice()).GetRect().width;
    Frames(60);
    EXPECT_FLOAT_EQ(AlphaOf(Notice()), 1.0f);
    EXPECT_NEAR(UI::RectTransform::Of(*Notice()).GetRect().width, 940.0f, 0.01f);
    EXPECT_LT(small, 940.0f) << "it grows in";
    Frames(4 * 60);
    EXPECT_TRUE(NoticeShown()) << "it stands a few seconds";
    Frames(60);
    EXPECT_FALSE(NoticeShown()) << "and goes by itself";
    // The results kept the keys all along.
    Tap(SDLK_RETURN);
    EXPECT_TRUE(IsState(kPathPuzzleState));
}

TEST_F(BandNoticeScenario, WithReducedMotionTheNoticeIsThereAtOnceAndOkHidesIt) {
    SolveFirstLevel(true);
    ASSERT_TRUE(NoticeShown());
    EXPECT_FLOAT_EQ(AlphaOf(Notice()), 1.0f);
    EXPECT_NEAR(UI::RectTransform::Of(*Notice()).GetRect().width, 940.0f, 0.01f);
    Click("BandNoticeOk");
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(IsState(kLevelCompleteState));
    // The next band's level, the last of the pack's second band but one: no notice.
    Tap(SDLK_RETURN); // "Next level"
    for (int i = 0; i < 3; ++i)
        Tap(SDLK_RIGHT);
    ASSERT_TRUE(IsState(kLevelCompleteState));
    EXPECT_FALSE(NoticeShown());
}

// A page turn of the level list slides the new page in from the side it was turned to and ends
// exactly in place; with reduced motion the page is simply there.
std::string TwoPagesOfLevels() {
    std::string json = R"({"levels": [)";
    for (int i = 0; i < 31; ++i)
        json += std::string(i ? ", " : "") + R"({"blockCount": 2, "rows": ["S#"]})";
    return json + "]}";
}

struct PageSlide : PresentationScenario {
    TestSupport::ScratchFile pages{"two-pages.json", TwoPagesOfLevels()};
    PageSlide() { LoadContent(pages.path.string(), TOLVANE_PIECES_FILE); }
    float SlideX() {
        SceneObject* slide = FindBelow(rt.Find("LevelSelectCanvas"), "Slide");
        return slide ? slide->GetTransform().LocalPosition().x : -1.0f;
    }
};

TEST_F(PageSlide, TheNextPageComesInFromTheRightAndThePreviousFromTheLeft) {
    Start(kLevelSelectState);
    EXPECT_FLOAT_EQ(SlideX(), 0.0f);
    const Vec2 rest =
        UI::RectTransform::Of(*FindBelow(rt.Find("LevelSelectCanvas"), "Level0")).ScreenRect().Center();
    Click("NextPage");
    EXPECT_GT(SlideX(), 0.0f);
    EXPECT_EQ(TextIn("LevelSelectCanvas", "Level0"), "31") << "the new page slides, not the old one";
    Frames(30);
    EXPECT_FLOAT_EQ(SlideX(), 0.0f);
    Click("PrevPage");
    EXPECT_LT(SlideX(), 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(SlideX(), 0.0f);
    const Vec2 back =
        UI::RectTransform::Of(*FindBelow(rt.Find("LevelSelectCanvas"), "Level0")).ScreenRect().Center();
    EXPECT_FLOAT_EQ(back.x, rest.x);
    EXPECT_FLOAT_EQ(back.y, rest.y);
}

TEST_F(PageSlide, WithReducedMotionThePageIsThereAtOnce) {
    Prefs::SetInt(PlayerOptions::kReducedMotionKey, 1);
    Start(kLevelSelectState);
    Click("NextPage");
    EXPECT_FLOAT_EQ(SlideX(), 0.0f);
    EXPECT_EQ(TextIn("LevelSelectCanvas", "Level0"), "31");
}

} // namespace
