/*
 * Builds the options panel and later opens it by name through PanelManager. Building only wires
 * the controls: a change goes out from its own callback to AudioManager, PlayerOptions or the
 * panel's component, and Close does no more than close. What the panel shows is brought up to date
 * as it opens, partly by listeners on PanelOpened, since settings and the game state can change
 * while it is closed. Callbacks look managers up when they run and hold scene objects by Handle,
 * so either may be gone by then.
 */
#include "game/OptionsScreen.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/culture/Culture.h"
#include "engine/render/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/OptionsPanel.h"
#include "framework/PanelManager.h"
#include "game/GameScene.h"
#include "game/PanelMotion.h"
#include "game/PanelOpened.h"
#include "game/PlayerNamePanel.h"
#include "game/PlayerOptions.h"
#include "game/SceneBuild.h"
#include "scores/LocalSocialPlatform.h"
#include "scores/PrefsLabel.h"

#include <algorithm>
#include <cmath>

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
using Engine::UI::RectTransform;
namespace EUI = Engine::UI;

namespace {

// Shared by the switches, the volume row and the buttons; a new height also changes what fits in
// the "Rows" box of BuildOptions.
constexpr Vec2 kRowSize{700.0f, 96.0f};
// StepVolume rounds to tenths, so a step below 0.05 would be rounded away: 0.5 + 0.04 gives 0.54,
// which goes back to 0.5.
constexpr float kVolumeStep = 0.1f;

// Builds only the look and the Toggle; the caller decides what a change does and how the state is
// read back.
EUI::Toggle* OptionToggle(SceneBuild& s, SceneObject* parent, const char* name, const std::string& caption) {
    SceneObject* row = s.ui.Box(name, parent, UiKit::kTop, {0.0f, 0.0f}, kRowSize);
    s.ui.Panel(row, kButtonGrey);
    auto* toggle = row->AddComponent<EUI::Toggle>();
    SceneObject* box = s.ui.Box("Box", row, {0.0f, 0.5f}, {70.0f, 0.0f}, {70.0f, 70.0f});
    box->AddComponent<EUI::Image>()->SetColor({0.92f, 0.92f, 0.96f, 1.0f});
    SceneObject* check = s.ui.Box("Check", box, UiKit::kCentre, {0.0f, 0.0f}, {46.0f, 46.0f});
    auto* mark = check->AddComponent<EUI::Image>();
    mark->SetColor({0.25f, 0.72f, 0.42f, 1.0f});
    mark->SetRaycastTarget(false);
    toggle->SetGraphic(mark);
    EUI::Text* text = s.ui.Label(row, caption, 48, EUI::TextAnchor::MiddleLeft);
    // The caption gives up 150 of the row's 700 and moves 65 to the right, so it runs from 140 to
    // 690. The box ends at 105, which leaves a gap of 35 before the text.
    RectTransform& r = RectTransform::Of(*text->GetSceneObject());
    r.SetSizeDelta({-150.0f, 0.0f});
    r.SetAnchoredPosition({65.0f, 0.0f});
    s.ui.FocusFrame(row);
    return toggle;
}

// A switch kept in a prefs int (1 on, 0 off), read back every time the panel opens.
void BindPrefToggle(EUI::Toggle* toggle, PanelOpened* panel, const char* key, void (*apply)(bool)) {
    // The value is stored before `apply` runs. A null `apply` means that storing it is all the
    // switch does.
    toggle->onValueChanged.AddPersistentListener([key, apply](bool on) {
        PlayerOptions::Set(key, on);
        if (apply)
            apply(on);
    });
    // Read back without notifying: otherwise opening the panel could run the listener above,
    // writing the value again and applying it, such as switching fullscreen.
    Handle<EUI::Toggle> handle = toggle;
    panel->opened.AddPersistentListener([handle, key] {
        if (handle)
            handle->SetIsOnWithoutNotify(PlayerOptions::Get(key));
    });
}

// Rounded, not cut off, so a float a hair below 0.7 still reads 70 and not 69.
std::string VolumeText(float volume) {
    return Culture::Format("Music volume {0:N0} %", static_cast<int>(std::lround(volume * 100.0f)));
}

// Steps from the volume AudioManager holds, not from the text shown; without an AudioManager
// nothing changes, the label included.
void StepVolume(float delta, Handle<EUI::Text> label) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    // Snapping to tenths keeps float errors from adding up over many presses and pulls odd values
    // onto the grid: 0.73 + 0.1 is 0.83, which becomes 0.8. The clamp holds the ends, so a step up
    // from 1.0 stays at 1.0.
    const float volume = std::clamp(std::round((audio->MusicVolume() + delta) * 10.0f) / 10.0f, 0.0f, 1.0f);
    audio->SetMusicVolume(volume);
    // Heard at once, not only from the next track on.
    if (AudioSource* music = audio->MusicSource(); music && music->IsPlaying())
        music->SetVolume(volume);
    if (label)
        label->SetText(VolumeText(volume));
}

// The label starts empty and gets its text as the panel opens, then after each step. The two
// buttons are 110 wide and flush with the row's ends, leaving 480 of the 700 between them for the
// text.
void BuildVolumeRow(SceneBuild& s, SceneObject* parent, PanelOpened* panel) {
    SceneObject* row = s.ui.Box("MusicVolume", parent, UiKit::kTop, {0.0f, 0.0f}, kRowSize);
    EUI::Text* label = s.ui.Label(row, "", 44);
    Handle<EUI::Text> labelHandle = label;
    EUI::Button* down = s.ui.TextButton("VolumeDown", row, {0.0f, 0.5f}, {55.0f, 0.0f}, {110.0f, kRowSize.y},
                                        "-", kButtonBlue);
    EUI::Button* up = s.ui.TextButton("VolumeUp", row, {1.0f, 0.5f}, {-55.0f, 0.0f}, {110.0f, kRowSize.y},
                                      "+", kButtonBlue);
    down->onClick.AddPersistentListener([labelHandle] { StepVolume(-kVolumeStep, labelHandle); });
    up->onClick.AddPersistentListener([labelHandle] { StepVolume(kVolumeStep, labelHandle); });
    WithClickSound(down);
    WithClickSound(up);
    panel->opened.AddPersistentListener([labelHandle] {
        if (AudioManager* audio = AudioManager::Instance(); audio && labelHandle)
            labelHandle->SetText(VolumeText(audio->MusicVolume()));
    });
}

// The name row shows the name as well: the caption moves up, the name (the local leaderboard's
// current player, a stored string) stands under it, and is read again after every rename.
void AddPlayerNameLine(SceneBuild& s, EUI::Button* row) {
    // The panel is still hidden here, so the search includes inactive objects.
    if (auto* caption = row->GetComponentInChildren<EUI::Text>(true)) {
        caption->SetFontSize(42);
        EUI::RectTransform::Of(*caption->GetSceneObject()).SetAnchoredPosition({0.0f, 20.0f});
    }
    // Centred 24 below the middle and 44 high, the line reaches down to 46, just inside the row's
    // half height of 48.
    SceneObject* line = s.ui.Box("PlayerName", row->GetSceneObject(), UiKit::kCentre, {0.0f, -24.0f},
                                 {kRowSize.x - 40.0f, 44.0f});
    EUI::Text* name = s.ui.Label(line, "", 36);
    name->SetColor(kGold);
    // The name lies over the button, so it must not catch the clicks meant for it.
    name->SetRaycastTarget(false);
    auto* label = name->GetSceneObject()->AddComponent<PrefsLabel>();
    // PlayerNamePanel::Cancel finds labels by this key and has them read the name again; with
    // another key the row would keep the old name after a rename.
    label->key = SocialPlatforms::LocalSocialPlatform::CURRENT_USER_KEY;
}

// Leaving from the options: a block game in progress asks first (its quit box), anything else
// goes straight to the menu.
void QuitFromOptions(Handle<OptionsPanel> options) {
    // The options close first in either case, so the block game's question does not come up
    // beneath them. Without a GameManager this takes the direct way out.
    GameManager* game = GameManager::Instance();
    if (PanelManager* panels = PanelManager::Instance())
        panels->Close(kOptionsPanel);
    if (game && game->IsState(kBlockPuzzleState)) {
        ConfirmLeaveBlockGame();
        return;
    }
    if (options)
        options->QuitGame();
}

} // namespace

// Rows stand in the order they are created, as the layout group places them; the zero positions
// passed for them are only placeholders.
void BuildOptions(SceneBuild& s) {
    SceneObject* panel = AddPanel(s, kOptionsPanel, {860.0f, 1560.0f});
    AddPanelSounds(s, panel); // no fade: the open options stop the game's time
    s.ui.Label(s.ui.Box("Title", panel, UiKit::kTop, {0.0f, -90.0f}, {800.0f, 120.0f}), "Options", 90);
    auto* options = panel->AddComponent<OptionsPanel>();
    auto* opened = panel->AddComponent<PanelOpened>(); // after the toggles' own refresh

    // The box is placed by its centre: 170 down to its top edge plus half its height of 1220.
    // Eleven rows of 96 with ten gaps of 14 need 1196, so another row does not fit without a
    // taller box or smaller rows.
    SceneObject* rows = s.ui.Box("Rows", panel, UiKit::kTop, {0.0f, -170.0f - 610.0f}, {kRowSize.x, 1220.0f});
    auto* layout = rows->AddComponent<EUI::VerticalLayoutGroup>();
    layout->SetSpacing(14.0f);

    // Music and sound are handed to OptionsPanel through its toggle fields, so unlike the switches
    // made with BindPrefToggle they get no listener on `opened` here.
    options->musicToggle = OptionToggle(s, rows, "Music", "Music");
    options->musicToggle->onValueChanged.AddPersistentListener([](bool on) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->SetMusicEnabled(on);
    });
    BuildVolumeRow(s, rows, opened);
    options->sfxToggle = OptionToggle(s, rows, "Sound", "Sound effects");
    options->sfxToggle->onValueChanged.AddPersistentListener([](bool on) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->SetSfxEnabled(on);
    });
    // Created here for its place in the column; the wiring is left to AddAdsSwitch.
    AddAdsSwitch(s, panel, OptionToggle(s, rows, "Ads", "Ads"));
    BindPrefToggle(OptionToggle(s, rows, "Fullscreen", "Fullscreen"), opened, PlayerOptions::kFullscreenKey,
                   [](bool on) { Engine::SetFullscreen(on); });
    BindPrefToggle(OptionToggle(s, rows, "ColourMarks", "Shapes on colours"), opened,
                   PlayerOptions::kColourMarksKey, nullptr);
    BindPrefToggle(OptionToggle(s, rows, "ReducedMotion", "Reduced motion"), opened,
                   PlayerOptions::kReducedMotionKey, nullptr);

    EUI::Button* tutorials = s.ui.TextButton("ResetTutorials", rows, UiKit::kTop, {0.0f, 0.0f}, kRowSize,
                                             "Show tutorial again", kButtonBlue);
    tutorials->onClick.AddPersistentListener(options, &OptionsPanel::ResetTutorials);
    tutorials->onClick.AddPersistentListener(&RestartTutorialIfPlaying);
    WithClickSound(tutorials);
    EUI::Button* rename = s.ui.TextButton("OptionsPlayerName", rows, UiKit::kTop, {0.0f, 0.0f}, kRowSize,
                                          "Player name", kButtonBlue);
    AddPlayerNameLine(s, rename);
    // Show lists the panels already open along with its own, so the options stay beneath and are
    // there again after the rename.
    rename->onClick.AddPersistentListener(&PlayerNamePanel::Show);
    WithClickSound(rename);
    EUI::Button* quit =
        s.ui.TextButton("QuitToMenu", rows, UiKit::kTop, {0.0f, 0.0f}, kRowSize, "Quit to menu", kButtonGrey);
    Handle<OptionsPanel> optionsHandle = options;
    quit->onClick.AddPersistentListener([optionsHandle] { QuitFromOptions(optionsHandle); });
    WithClickSound(quit);
    // Quitting to the menu means nothing on the menu itself.
    Handle<SceneObject> quitHandle = quit->GetSceneObject();
    // Decided at each opening, as the same panel serves the menu and both puzzles. With no
    // GameManager the row is shown.
    opened->opened.AddPersistentListener([quitHandle] {
        GameManager* game = GameManager::Instance();
        if (quitHandle)
            quitHandle->SetActive(!game || !game->IsState(kMainMenuState));
    });
    EUI::Button* close =
        s.ui.TextButton("Close", rows, UiKit::kTop, {0.0f, 0.0f}, kRowSize, "Close", kButtonGreen);
    close->onClick.AddPersistentListener([] {
        if (PanelManager* panels = PanelManager::Instance())
            panels->Close(kOptionsPanel);
    });
    WithClickSound(close);
    // Escape and the gamepad's back button leave the same way as the Close button.
    MakeModal(panel, [] {
        if (PanelManager* panels = PanelManager::Instance())
            panels->Close(kOptionsPanel);
    });
    options->defaultSelection = close->GetSceneObject();
    // Left empty here; OptionsPanel gets the label to fill.
    options->versionText =
        s.ui.Label(s.ui.Box("Version", panel, UiKit::kBottom, {0.0f, 50.0f}, {800.0f, 60.0f}), "", 36);
}

void OpenOptions() {
    // Unlike PlayerNamePanel::Show, this does not carry over every active panel: the tutorial is
    // the only one kept.
    PanelManager* panels = PanelManager::Instance();
    if (!panels)
        return;
    // A tutorial in progress stays open under the options.
    std::vector<std::string> open{kOptionsPanel};
    if (SceneObject* tutorial = panels->Get("tutorial"); tutorial && tutorial->ActiveSelf())
        open.emplace_back("tutorial");
    // The list names what is to be open afterwards: "options" alone, or "options" and "tutorial"
    // when the tutorial is showing.
    panels->Open(open);
}

} // namespace Tolvane
