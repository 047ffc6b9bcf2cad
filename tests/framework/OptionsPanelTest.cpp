/*
 * Runs the options screen inside a small game: a PanelManager opens and closes it, its toggles
 * read and write the audio options, and its buttons quit to the menu or reset the tutorials.
 * Opening the panel stops time and leaving it for "ingame" starts time again. The fixture leaves
 * "ingame" open, so each test opens the options itself, and gives a frame before it taps or
 * presses keys.
 */
#include "framework/OptionsPanel.h"

#include "PanelScene.h"
#include "audio/AudioManager.h"
#include "engine/app/Application.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Tolvane;
using Lines = std::vector<std::string>;

namespace {

// The options screen as a panel next to "ingame": music and sound toggles wired to the audio
// options, the version label, and Quit and Reset buttons wired to the panel's operations.
class Options : public TestSupport::PanelScene {
protected:
    // The game manager and the message box are made before the body runs, in the order in which
    // the members are declared.
    Options() : game(AddGameManager("StartGame")), m(AddMessageBox()) {
        ApplicationInfo info = ApplicationInfo::BuildDefaults();
        info.version = "2.5.1";
        // Set before the panel is built, so that the version label has a known text to show. The
        // setting is global and outlives the fixture, which is why the destructor puts the
        // defaults back.
        Application::Configure(info);
        {
            Runtime::BuildScope scope(rt);
            audio = rt.CreateObject("Audio")->AddComponent<AudioManager>();
            AddPanel("ingame");
            SceneObject* obj = AddPanel("options");
            options = obj->AddComponent<OptionsPanel>();
            options->musicToggle = Toggle("Music", {0, 300}, obj);
            options->sfxToggle = Toggle("Sound", {0, 100}, obj);
            options->versionText = AddText("Version", {0, -700}, obj);
            quit = AddButton("Quit", {0, -150}, {300, 120}, obj);
            quit->onClick.AddPersistentListener(options, &OptionsPanel::QuitGame);
            reset = AddButton("Reset", {0, -350}, {300, 120}, obj);
            reset->onClick.AddPersistentListener(options, &OptionsPanel::ResetTutorials);
            options->defaultSelection = options->musicToggle->GetSceneObject();
            // Flipping a toggle goes through the AudioManager, which stores the option; the panel
            // reads the stored value when it opens.
            options->musicToggle->onValueChanged.AddPersistentListener(
                [this](bool on) { audio->SetMusicEnabled(on); });
            options->sfxToggle->onValueChanged.AddPersistentListener(
                [this](bool on) { audio->SetSfxEnabled(on); });
        }
        // AddPanel leaves its panels active, so this call is also what closes the options before a
        // test starts.
        panels->Open("ingame");
        stats->playerStatsUpdateEvent.AddListener(
            [this](const std::string& key) { announced.push_back(key); });
    }
    ~Options() override { Application::Configure(ApplicationInfo::BuildDefaults()); }

    // Inside this class the plain name Toggle means this function, so the component type has to be
    // written as UI::Toggle.
    UI::Toggle* Toggle(const char* name, Vec2 position, SceneObject* parent) {
        SceneObject* obj = AddImage(name, position, {300, 120}, parent)->GetSceneObject();
        return obj->AddComponent<UI::Toggle>();
    }

    GameManager* game;
    MessageBoxParts m;
    AudioManager* audio = nullptr;
    OptionsPanel* options = nullptr;
    UI::Button* quit = nullptr;
    UI::Button* reset = nullptr;
    Lines announced;
};

} // namespace

TEST_F(Options, ShowsTheVersionFromItsFirstFrame) {
    panels->Open("options");
    Frame();
    EXPECT_EQ(options->versionText->GetText(), "Version 2.5.1");
}

TEST_F(Options, OpeningReadsTheAudioOptionsAndStopsTimeClosingRestartsIt) {
    // Only the music option is stored; the sound option stays absent to show that a missing value
    // counts as on.
    Prefs::SetInt(AudioManager::MUSIC_KEY, 0);
    panels->Open("options");
    EXPECT_FALSE(options->musicToggle->IsOn());
    EXPECT_TRUE(options->sfxToggle->IsOn()) << "absent: on";
    EXPECT_EQ(rt.TimeScale(), 0.0f);

    // Re-opening the open panel reads the options again.
    Prefs::SetInt(AudioManager::MUSIC_KEY, 1);
    Prefs::SetInt(AudioManager::SFX_KEY, 0);
    // Opening a panel that is already open disables and enables it. Disabling it lets time run
    // again, so the scale has to be back at 0 once it is enabled.
    panels->Open("options");
    EXPECT_TRUE(options->musicToggle->IsOn());
    EXPECT_FALSE(options->sfxToggle->IsOn());
    EXPECT_EQ(rt.TimeScale(), 0.0f);

    // The toggles write the options back when the player flips them.
    Frame();
    Tap(ScreenPoint(options->musicToggle.Get()));
    // The default of -1 tells a stored 0 from an option that was never written.
    EXPECT_EQ(Prefs::GetInt(AudioManager::MUSIC_KEY, -1), 0);

    panels->Open("ingame");
    EXPECT_EQ(rt.TimeScale(), 1.0f);
}

TEST_F(Options, KeepsItsDefaultSelectedFromTheNextFrameOn) {
    panels->Open("options");
    EXPECT_EQ(Selected(), "(none)") << "its enable handler replaces the panel's";
    Frame();
    EXPECT_EQ(Selected(), "Music");
    // Sound sits at y 100, below Music at y 300, so the down arrow moves there.
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "Sound");
}

TEST_F(Options, QuitReturnsToTheMainMenu) {
    ASSERT_EQ(StateName(game), "StartGame");
    panels->Open("options");
    Frame();
    Tap(ScreenPoint(quit));
    EXPECT_EQ(StateName(game), "MainMenu");
}

TEST_F(Options, ResetTutorialsSetsTheFirstTimeFlagThroughPlayerStats) {
    // Starts from false so that the reset has something to change. The list is cleared next, so
    // that only what the reset announces is compared.
    PlayerStats::SetBool("player.firsttime", false);
    announced.clear();
    panels->Open("options");
    Frame();
    Tap(ScreenPoint(reset));
    EXPECT_EQ(Prefs::GetInt("player.firsttime", -1), 1);
    EXPECT_EQ(announced, Lines{"player.firsttime"});
}

TEST_F(Options, APausingBoxAnsweredWhileTheOptionsAreOpenSetsTheScaleToOne) {
    panels->Open("options");
    // Two things have stopped time now, the panel and the box, but the box does not remember the 0
    // it found.
    m.box->Show("Reset your progress?", MessageBoxType::OK_CANCEL, nullptr, true);
    Frame();
    Tap(ScreenPoint(m.cancel));
    EXPECT_EQ(rt.TimeScale(), 1.0f) << "always 1, although the options panel had stopped time";
}
