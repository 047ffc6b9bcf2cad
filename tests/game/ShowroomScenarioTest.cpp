// The store's own screens in the real scene, through a player's taps, keys and gamepad: the notice on
// the menu's store button, the showroom's turning models, buying a theme there and playing it, the
// music list, Escape / back on each screen, and the backdrop behind the models.

#include "animation/Rotator.h"
#include "economy/BankManager.h"
#include "economy/StoreController.h"
#include "economy/StoreManager.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreManager.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "framework/GameManager.h"
#include "framework/MessageBox.h"
#include "game/BotTaps.h"
#include "game/GameScene.h"
#include "game/PlayerOptions.h"
#include "game/SceneBuild.h"
#include "platform/SandboxPurchaseService.h"
#include "scores/NotificationManager.h"
#include "tests/game/HeadlessGame.h"
#include "view/CameraController.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;
using namespace Tolvane;

namespace {

// The scene, runtime and content shared by these tests, rebuilt for each one so that no purchase
// or open screen carries over. The helpers come in two kinds: those that act also step the frames
// their action needs, while those that read only look at the present state.
struct ShowroomScenario : ::testing::Test, TestSupport::HeadlessGame {
    // The order matters. The content has to be loaded before the sandbox products are built from
    // it, because content.products is dereferenced there, and the scene has to be registered
    // before it can be loaded by name. Checks here are EXPECT because a constructor cannot use the
    // returning ASSERT forms.
    ShowroomScenario() {
        Screen::SetSize(540, 960);
        LoadContent(TOLVANE_LEVELS_FILE, TOLVANE_PIECES_FILE);
        std::vector<std::string> errors;
        EXPECT_TRUE(LoadEconomyContent(TOLVANE_BANK_FILE, TOLVANE_ITEMS_FILE, content, errors))
            << (errors.empty() ? "" : errors.front());
        EXPECT_TRUE(LoadStoreContent(TOLVANE_PRODUCTS_FILE, content, errors));
        // The manager's shared state outlives a single test in the process, so it is reset before
        // the scene is built as well as in the destructor.
        StoreManager::ResetShared();
        purchases =
            std::make_unique<Platform::SandboxPurchaseService>(rt, SandboxProducts(*content.products));
        Prefs::SetInt("player.firsttime", 0);
        RegisterGameScene(rt, content, {});
        rt.LoadSceneNow(kGameSceneName);
        Frames(3);
    }
    // This body runs before purchases and the base's runtime are destroyed, so the shared state is
    // dropped while both still exist.
    ~ShowroomScenario() override { StoreManager::ResetShared(); }
    // Held by pointer because it can only be built once the content is loaded. As a member of the
    // derived fixture it is destroyed before the runtime it was given.
    std::unique_ptr<Platform::SandboxPurchaseService> purchases;

    // Time advances only through these fixed steps of 1/60 s, so 60 frames are one second of game
    // time and waits elsewhere can be read as durations.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(1.0f / 60.0f);
    }
    // The ASSERT leaves only this helper: after a missing button the calling test carries on. That
    // is why tests assert the screen they expect after a tap before relying on it.
    void Tap(const std::string& name) {
        ASSERT_TRUE(BotTaps::TapButton(rt, name)) << "no active button " << name;
        Frames(4);
    }
    // The key is down for one whole frame and released in a later one, so press and release are
    // never handled together. Three more frames let the screen react, which makes four in all, as
    // after a tap.
    void Key(KeyCode key) {
        ScriptedInput::KeyPress(key);
        Frames(1);
        ScriptedInput::KeyRelease(key);
        Frames(3);
    }
    // Keeps the same timing as Key, so keyboard and gamepad walks can be compared step by step.
    void Pad(SDL_JoystickID pad, SDL_GameControllerButton button) {
        ScriptedInput::ControllerButtonDown(pad, button);
        Frames(1);
        ScriptedInput::ControllerButtonUp(pad, button);
        Frames(3);
    }
    bool In(const char* state) { return GameManager::Instance()->IsState(state); }
    // Gives the name of the focused object, or an empty string when nothing has the focus. Tests
    // check it before pressing Return or A, since those act on whatever is focused.
    std::string Selected() {
        SceneObject* s = UI::EventSystem::Current()->CurrentSelectedGameObject();
        return s ? s->Name() : "";
    }
    // Takes the text found on the object or beneath it, so it serves plain labels and captioned
    // buttons alike. A missing object or text reads as an empty string, which then fails against
    // any expected wording.
    std::string Text(const char* object) {
        SceneObject* o = rt.Find(object);
        UI::Text* t = o ? o->GetComponentInChildren<UI::Text>() : nullptr;
        return t ? t->GetText() : "";
    }
    // A missing button, a missing dot and a hidden dot all read as false. A false result therefore
    // only means something in a test that has seen the dot before.
    bool Dot() { // the Store button's notice dot
        SceneObject* store = rt.Find("OpenItems");
        SceneObject* dot = store ? FindBelow(store, "Notice") : nullptr;
        UI::Image* image = dot ? dot->GetComponent<UI::Image>() : nullptr;
        return image && image->IsActiveAndEnabled();
    }
    // The camera's depth tells screens apart: z is -5 in the showroom, -25 in the item list and -1
    // in the block puzzle.
    Vec3 CameraAt() { return Camera::Main()->GetTransform().Position(); }
    MeshRenderer* Backdrop() {
        SceneObject* backdrop = rt.Find("Backdrop");
        return backdrop ? backdrop->GetComponent<MeshRenderer>() : nullptr;
    }
    // What moves in the showroom: the backdrop's texture and the model's turn.
    struct Motion {
        Vec2 offset, scale;
        Quat turn;
        bool operator==(const Motion&) const = default;
    };
    // Call this only with the showroom open: the backdrop, its material and the current model are
    // dereferenced without a check. The values are copied, so a snapshot stays as it was while
    // later frames run.
    Motion MotionNow() {
        const Material& m = *Backdrop()->SharedMaterial();
        return {m.MainTextureOffset(), m.MainTextureScale(),
                StoreController::Instance()->CurrentModel()->GetTransform().Rotation()};
    }
    // An empty string stands for no box on screen, so comparing with it is how tests check that a
    // box has closed.
    std::string BoxText() {
        MessageBox* box = MessageBox::Instance();
        return box && box->panel && box->panel->ActiveSelf() ? box->textbox->GetText() : "";
    }
};

// Stepping goes Classic, Night, back to Classic, round to Ocean and on to Classic again, so both
// ends of the list are crossed. The notice is followed as well, from shown on the menu to gone
// after the visit.
TEST_F(ShowroomScenario, TheNoticeLeadsToTheShowroomWhereEachThemeTurnsAndSteppingWrapsAround) {
    EXPECT_TRUE(Dot()) << "a fresh install has themes for sale";
    Tap("OpenItems");
    Tap("OpenShowroom");
    ASSERT_TRUE(In(kShowroomState));
    // Opening the showroom is what clears the notice. The dot itself can only be checked at the
    // end, back on the menu.
    EXPECT_FALSE(NotificationManager::Instance()->IsSet("store"));
    EXPECT_EQ(CameraAt(), Vec3(0.0f, 0.0f, -5.0f));
    EXPECT_EQ(Text("ItemName"), "Classic");
    EXPECT_EQ(Text("ItemCost"), "unlocked");
    EXPECT_EQ(Text("SelectItem"), "Select");
    SceneObject* model = StoreController::Instance()->CurrentModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Parent(), rt.Find("ItemView"));
    ASSERT_NE(model->GetComponent<Rotator>(), nullptr);
    const float before = model->GetTransform().EulerAngles().y;
    // Sixty frames make one second, so the angle gained is the turning speed in degrees per
    // second.
    Frames(60);
    EXPECT_NEAR(model->GetTransform().EulerAngles().y - before, 10.0f, 0.5f) << "ten degrees a second";
    const Handle<SceneObject> firstModel = model; // reads null once the model is gone

    Tap("NextItem");
    EXPECT_EQ(Text("ItemName"), "Night");
    EXPECT_EQ(Text("ItemCost"), "300 coins");
    EXPECT_EQ(Text("SelectItem"), "Purchase");
    Tap("PrevItem");
    Tap("PrevItem");
    EXPECT_EQ(Text("ItemName"), "Ocean") << "back from the first is the last";
    Tap("NextItem");
    EXPECT_EQ(Text("ItemName"), "Classic") << "on from the last is the first";

    // A handle is taken before leaving because the model is destroyed with the screen, and a raw
    // pointer could not be tested afterwards.
    const Handle<SceneObject> lastModel = StoreController::Instance()->CurrentModel();
    ASSERT_TRUE(lastModel);
    Tap("Back");
    EXPECT_TRUE(In(kItemsState));
    EXPECT_FALSE(firstModel) << "stepping replaced it";
    EXPECT_FALSE(lastModel) << "leaving destroys the one shown";
    EXPECT_EQ(CameraAt(), Vec3(0.0f, 0.0f, -25.0f));
    Tap("Back");
    EXPECT_TRUE(In(kMainMenuState));
    EXPECT_FALSE(Dot()) << "the showroom has been seen";
}

// Follows the money and the button: with 1000 coins and a price of 300 the bank ends at 700, and
// the same button changes from Purchase to Select. Its second tap therefore equips the theme and
// moves on instead of buying again.
TEST_F(ShowroomScenario, AThemeBoughtInTheShowroomIsWornAndSelectingItStartsABlockGame) {
    BankManager::SetBank(1000);
    Tap("OpenItems");
    Tap("OpenShowroom");
    Tap("NextItem");
    Tap("SelectItem");
    const VirtualItem* night = content.items->Find("night_theme");
    ASSERT_NE(night, nullptr);
    // The confirmation comes first; coins are only checked as spent after OK.
    EXPECT_EQ(BoxText(), VirtualStoreManager::ConfirmText(*night));
    Tap("OK");
    EXPECT_EQ(BankManager::Bank(), 700);
    EXPECT_EQ(Text("ItemCost"), "unlocked");
    EXPECT_EQ(Text("SelectItem"), "Select");
    Tap("SelectItem");
    EXPECT_TRUE(In(kModeSelectState));
    // Compares addresses, so the equipped item must be the catalogue's own entry and not merely
    // one with equal fields.
    EXPECT_EQ(EquippedItem(*VirtualStoreManager::Instance(), kThemeCategory), night);
    // The game fits the camera to its board again.
    Tap("classic");
    ASSERT_TRUE(In(kBlockPuzzleState));
    // The showroom left the camera at x 0 and z -5, so both values show that it was really placed
    // anew.
    EXPECT_GT(CameraAt().x, 0.0f);
    EXPECT_EQ(CameraAt().z, -1.0f);
}

// No coins are given here, so the price of 300 cannot be met. Three presses of Escape then go back
// one layer at a time: box, showroom, item list.
TEST_F(ShowroomScenario, ARefusedPurchaseSaysSoAndEscapeClosesTheBoxThenTheShowroom) {
    Tap("OpenItems");
    Tap("OpenShowroom");
    Tap("NextItem");
    Tap("SelectItem");
    EXPECT_EQ(BoxText(), VirtualStoreManager::InsufficientFundsText(*content.items->Find("night_theme")));
    Key(KeyCode::Escape);
    EXPECT_EQ(BoxText(), "");
    EXPECT_TRUE(In(kShowroomState)) << "Escape answered the box only";
    EXPECT_EQ(Text("ItemName"), "Night");
    Key(KeyCode::Escape);
    EXPECT_TRUE(In(kItemsState));
    Key(KeyCode::Escape);
    EXPECT_TRUE(In(kMainMenuState));
}

// Walks the whole route by focus alone. Each move is asserted before Return is pressed, because a
// wrong focus would press another button and make later failures misleading.
TEST_F(ShowroomScenario, TheKeyboardReachesTheShowroomAndStepsThroughIt) {
    ASSERT_EQ(Selected(), "PlayPath");
    Key(KeyCode::UpArrow);
    ASSERT_EQ(Selected(), "OpenItems");
    Key(KeyCode::Return);
    ASSERT_TRUE(In(kItemsState));
    ASSERT_EQ(Selected(), "Act-classic_theme");
    // The number of presses belongs to this screen's layout, from the first item's button down to
    // the bottom row. If the layout changes, the assertion after the loop shows it.
    for (int i = 0; i < 4; ++i)
        Key(KeyCode::DownArrow);
    ASSERT_EQ(Selected(), "OpenTracks");
    Key(KeyCode::LeftArrow);
    ASSERT_EQ(Selected(), "OpenShowroom");
    Key(KeyCode::Return);
    ASSERT_TRUE(In(kShowroomState));
    EXPECT_EQ(Selected(), "SelectItem");
    Key(KeyCode::LeftArrow);
    ASSERT_EQ(Selected(), "PrevItem");
    Key(KeyCode::Return);
    EXPECT_EQ(Text("ItemName"), "Ocean");
    // Right goes from PrevItem straight across to NextItem, and Down is what leads back to
    // SelectItem.
    Key(KeyCode::RightArrow);
    ASSERT_EQ(Selected(), "NextItem");
    Key(KeyCode::Return);
    EXPECT_EQ(Text("ItemName"), "Classic");
    Key(KeyCode::DownArrow);
    ASSERT_EQ(Selected(), "SelectItem");
    Key(KeyCode::Return); // Classic is owned: it is worn and the block puzzle opens
    EXPECT_TRUE(In(kModeSelectState));
}

// Visits two screens from the bottom row of the item list: the music list from OpenTracks, then
// the coin packs two steps to its left. The purchase is answered in two stages, first the
// sandbox's confirmation and then the game's own message.
TEST_F(ShowroomScenario, TheKeyboardReachesTheMusicListAndBuysACoinPackThroughTheSandbox) {
    Platform::SandboxPurchaseService& sandbox = *purchases;
    Key(KeyCode::UpArrow);
    Key(KeyCode::Return);
    ASSERT_TRUE(In(kItemsState));
    for (int i = 0; i < 4; ++i)
        Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    ASSERT_TRUE(In(kTracksState));
    EXPECT_EQ(Selected(), "menu_track");
    Key(KeyCode::Escape);
    ASSERT_TRUE(In(kItemsState));
    for (int i = 0; i < 4; ++i)
        Key(KeyCode::DownArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    ASSERT_EQ(Selected(), "OpenPacks");
    Key(KeyCode::Return);
    ASSERT_TRUE(In(kPackStoreState));
    ASSERT_EQ(Selected(), "PackItem");
    Key(KeyCode::Return);
    // The purchase is held until it is confirmed, and the focus has moved to the confirming
    // button, so the next Return completes it.
    ASSERT_NE(sandbox.PendingConfirmation(), nullptr);
    EXPECT_EQ(Selected(), "Buy");
    Key(KeyCode::Return);
    // Equality with the payout alone also shows that the bank was empty before and that the pack
    // was paid out once.
    EXPECT_EQ(BankManager::Bank(), static_cast<int>(content.products->products[0].payout.quantity));
    EXPECT_EQ(BoxText(), "Purchase Successful!");
    Key(KeyCode::Return);
    EXPECT_EQ(BoxText(), "");
}

// The gamepad counterpart of the keyboard walk: the D-pad moves the focus, A presses and B goes
// back. It starts from the menu without any tap, so the focus must work for a pad from the
// beginning.
TEST_F(ShowroomScenario, AGamepadReachesTheShowroomFromTheMenuAndStepsThroughIt) {
    const SDL_JoystickID pad = ScriptedInput::ConnectController("Pad");
    // Frames run between connecting and the first button, so the new pad is taken in before it is
    // used.
    Frames(2);
    Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(Selected(), "OpenItems");
    Pad(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(In(kItemsState));
    for (int i = 0; i < 4; ++i)
        Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_EQ(Selected(), "OpenShowroom");
    Pad(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(In(kShowroomState));
    Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(Selected(), "NextItem");
    Pad(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Text("ItemName"), "Night");
    Pad(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(In(kItemsState));
    Pad(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(In(kMainMenuState));
}

// The same button does two things: on a track not yet owned it buys and stays in the list, on an
// owned one it equips and returns to the menu. The price is 200, so 250 coins leave 50.
TEST_F(ShowroomScenario, AGamepadPicksATrackInTheMusicListAndBackLeavesEachScreen) {
    const SDL_JoystickID pad = ScriptedInput::ConnectController("Pad");
    Frames(2);
    Tap("OpenItems");
    Pad(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(In(kMainMenuState));
    Tap("OpenItems");
    for (int i = 0; i < 4; ++i)
        Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(Selected(), "OpenTracks");
    Pad(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(In(kTracksState));
    EXPECT_EQ(Selected(), "menu_track") << "the first track has the focus";
    Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(Selected(), "puzzle_track");
    BankManager::SetBank(250);
    Pad(pad, SDL_CONTROLLER_BUTTON_A);
    const VirtualItem* groove = content.items->Find("puzzle_track");
    ASSERT_NE(groove, nullptr);
    EXPECT_EQ(BoxText(), VirtualStoreManager::ConfirmText(*groove));
    Pad(pad, SDL_CONTROLLER_BUTTON_A); // OK has the box's focus
    EXPECT_EQ(BankManager::Bank(), 50);
    EXPECT_TRUE(In(kTracksState)) << "a purchase leaves the list open";
    Tap("puzzle_track"); // owned now: it becomes the menu's music
    EXPECT_TRUE(In(kMainMenuState));
    EXPECT_EQ(EquippedItem(*VirtualStoreManager::Instance(), kMusicCategory), groove);

    Tap("OpenItems");
    Tap("OpenTracks");
    // From each of the three screens below the item list, back must lead to that list and not
    // straight to the menu.
    Pad(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(In(kItemsState));
    Tap("OpenShowroom");
    Pad(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(In(kItemsState));
    Tap("OpenPacks");
    Pad(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(In(kItemsState));
}

} // namespace

namespace {

// The backdrop covers exactly what the camera shows, behind the model, at any window shape.
TEST_F(ShowroomScenario, TheBackdropFillsTheViewBehindTheModelAfterEveryResizeAndTakesTheThemesTint) {
    Tap("OpenItems");
    Tap("OpenShowroom");
    // This pointer is used through both resizes and the theme steps, so the test relies on the
    // backdrop being adjusted in place, unlike the models, which are replaced.
    MeshRenderer* quad = Backdrop();
    ASSERT_NE(quad, nullptr);
    ASSERT_NE(quad->SharedMaterial(), nullptr);
    ASSERT_NE(quad->SharedMaterial()->MainTexture(), nullptr);
    auto* fit = Camera::Main()->GetComponent<CameraController>();
    ASSERT_NE(fit, nullptr);
    const auto expectCovers = [&](const char* screen) {
        SCOPED_TRACE(screen);
        const Vec2 view{fit->ScreenWidthInWorldUnits(), fit->ScreenHeightInWorldUnits()};
        EXPECT_NEAR(quad->Size().x, view.x, 1e-4f);
        EXPECT_NEAR(quad->Size().y, view.y, 1e-4f);
        const Vec3 at = quad->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, CameraAt().x);
        EXPECT_FLOAT_EQ(at.y, CameraAt().y);
        // The bands keep their slant: the texture's tiling has the view's shape.
        const Vec2 tiling = quad->SharedMaterial()->MainTextureScale();
        EXPECT_NEAR(tiling.x / tiling.y, view.x / view.y, 1e-3f);
    };
    expectCovers("portrait");

    SceneObject* model = StoreController::Instance()->CurrentModel();
    for (MeshRenderer* block : model->GetComponentsInChildren<MeshRenderer>()) {
        // Both orders are needed: the sorting order decides what is drawn first, and the larger z
        // puts the quad farther from a camera at z -5.
        EXPECT_LT(quad->SortingOrder(), block->SortingOrder()) << "drawn before the model";
        EXPECT_GT(quad->GetTransform().Position().z, block->GetTransform().Position().z) << "behind it";
    }

    // The window goes from a ratio of 540/960, about 0.56, to 1280/720, about 1.78, so a backdrop
    // fitted only once would no longer match.
    Screen::SetSize(1280, 720);
    Frames(2);
    expectCovers("landscape");
    Screen::SetSize(700, 900);
    Frames(2);
    expectCovers("resized again");

    // Faint, and in the colour of the theme shown.
    const Rgba classic = quad->SharedMaterial()->Color();
    EXPECT_LT(classic.a, 0.3f);
    Tap("NextItem");
    ASSERT_EQ(Text("ItemName"), "Night");
    EXPECT_NE(quad->SharedMaterial()->Color(), classic);
    Tap("PrevItem");
    EXPECT_EQ(quad->SharedMaterial()->Color(), classic);
}

// Compares snapshots of the motion in four phases: running, resting without input, held by the
// option, and running again. Each phase uses the state left by the one before, so their order has
// to stay.
TEST_F(ShowroomScenario, TheBackdropAndModelMoveOnBeatsRestWhileThePlayerIsAwayAndStandUnderReducedMotion) {
    Tap("OpenItems");
    Tap("OpenShowroom");
    ASSERT_NE(Backdrop(), nullptr);
    int beats = 0, moves = 0;
    Vec2 offsetBefore = MotionNow().offset;
    for (int frame = 0; frame < 60; ++frame) {
        const Motion before = MotionNow();
        Frames(1);
        const Motion after = MotionNow();
        if (rt.DecorationBeat()) {
            ++beats;
            // A beat counts only if drift, breath and turn all changed in that frame. Twelve beats
            // are due in the second, one per five frames on average, and the limit of 10 leaves
            // room for two on which one of them stands still.
            moves +=
                after.offset != before.offset && after.scale != before.scale && after.turn != before.turn;
        } else {
            EXPECT_EQ(after, before) << "moved between beats, frame " << frame;
        }
    }
    EXPECT_EQ(beats, 12);
    EXPECT_GE(moves, 10) << "the bands drift and breathe and the model turns on the beats";
    EXPECT_GT(MotionNow().offset.x, offsetBefore.x) << "drifting one way";

    rt.SetDecorationRestAfter(1.0); // as a window does; headless runs never rest by themselves
    rt.NoteInput();
    // Ninety frames are 1.5 s, past the one-second limit counted from the input just noted.
    Frames(90);
    ASSERT_TRUE(rt.DecorationResting());
    const Motion resting = MotionNow();
    Frames(120);
    EXPECT_EQ(MotionNow(), resting) << "moved while the player was away";
    rt.NoteInput();
    // With a beat every five frames on average, six are enough to see movement resume.
    Frames(6);
    EXPECT_NE(MotionNow(), resting) << "input wakes it";

    // Reduced motion: the backdrop stands at its rest, untiled by any breath or drift.
    const Vec2 tiling = MotionNow().scale;
    Prefs::SetInt(PlayerOptions::kReducedMotionKey, 1);
    // The one-second rest is still in force. Noting input first leaves most of a second in which
    // movement would show if the option were ignored, so the stillness checked below is not just
    // the rest.
    rt.NoteInput();
    Frames(2);
    const Motion still = MotionNow();
    EXPECT_FLOAT_EQ(still.offset.x, 0.0f);
    // Offset plus half the tiling is the texture coordinate at the middle of the view. With a
    // tiling of 2, for example, the offset must be -0.5, since -0.5 + 1 = 0.5.
    EXPECT_NEAR(still.offset.y + still.scale.y * 0.5f, 0.5f, 1e-5f) << "centred on the view";
    EXPECT_NEAR(still.scale.x / still.scale.y, tiling.x / tiling.y, 1e-4f);
    Frames(120);
    EXPECT_EQ(MotionNow(), still) << "moved under reduced motion";
    Tap("NextItem");
    Frames(60);
    const Motion nextModel = MotionNow();
    Frames(60);
    EXPECT_EQ(MotionNow().turn, nextModel.turn) << "a newly shown model stands too";
    // Two seconds have passed since the tap, so the decoration would be resting even with the
    // option off. Input has to be noted as well before movement can return.
    Prefs::SetInt(PlayerOptions::kReducedMotionKey, 0);
    rt.NoteInput(); // the player's tap on the option
    Frames(12);
    EXPECT_NE(MotionNow(), nextModel) << "moves again with the option off";
}

} // namespace
