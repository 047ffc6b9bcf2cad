/*
 * Lets the player type a name directly from key presses, without a text field control. Show opens
 * the panel over the others, OnEnable loads the current name, and Update edits that copy until
 * Save hands it to the LeaderboardService. Save and Cancel both close through Cancel, which also
 * refreshes what lies beneath and gives the focus back.
 */
#include "game/PlayerNamePanel.h"
#include "game/PanelMotion.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/PanelManager.h"
#include "game/LeaderboardScreen.h"
#include "game/SceneBuild.h"
#include "platform/LeaderboardService.h"
#include "scores/LocalSocialPlatform.h"
#include "scores/PrefsLabel.h"

#include <vector>

namespace Tolvane {

using namespace Engine;
using namespace SceneStyle;
namespace EUI = Engine::UI;

namespace {

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx). "é" is C3 A9: C3
// counts, A9 does not, so the length is 1.
std::size_t Characters(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The letter or digit a key types, or 0.
char KeyCharacter(KeyCode key, bool shift) {
    // Relies on the letter codes and the digit codes each being consecutive: C is A + 2, so it
    // gives 'c', or 'C' with shift. Shift leaves digits as they are.
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(KeyCode::A)));
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
    return 0;
}

} // namespace

void PlayerNamePanel::Show() {
    PanelManager* panels = PanelManager::Instance();
    SceneObject* panel = panels ? panels->Get(PANEL) : nullptr;
    auto* names = panel ? panel->GetComponent<PlayerNamePanel>() : nullptr;
    if (!names)
        return;
    // The opener must be noted before Open, because OnEnable clears the selection.
    EUI::EventSystem* events = EUI::EventSystem::Current();
    names->m_opener = events ? events->CurrentSelectedGameObject() : nullptr;
    // Panels now showing are listed too, so that they stay open beneath this one.
    std::vector<std::string> open{PANEL};
    for (const auto& other : panels->panels)
        if (other && other->ActiveSelf())
            open.push_back(other->Name());
    panels->Open(open);
}

// Each opening starts again from the stored name, so text left by a cancelled edit is dropped.
// Without a service the name starts empty.
void PlayerNamePanel::OnEnable() {
    const Platform::LeaderboardService* service = Platform::LeaderboardService::Current();
    m_name = service ? service->LocalUserId() : std::string();
    m_openedFrame = Time::FrameCount();
    ShowTyped();
    // Space types a space here instead of pressing the focused button.
    if (EUI::EventSystem* events = EUI::EventSystem::Current())
        events->SetSelectedGameObject(nullptr);
}

void PlayerNamePanel::ShowTyped() {
    // The underscore is only a cursor on screen; it is not part of m_name and is not saved.
    if (EUI::Text* text = nameText.Get())
        text->SetText(m_name + "_");
}

void PlayerNamePanel::Update() {
    // The key press that opened the panel still counts as down in this frame; Enter on the rename
    // button would otherwise save and close at once.
    if (Time::FrameCount() == m_openedFrame)
        return;
    // Space may also be bound to Submit, but here it has to type a space, so it is taken out.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
        (Input::GetButtonDown("Submit") && !Input::GetKeyDown(KeyCode::Space))) {
        Save();
        return;
    }
    bool changed = false;
    if (Input::GetKeyDown(KeyCode::Backspace) && !m_name.empty()) {
        // Steps back over continuation bytes to the character's first byte, so "é" goes as a whole
        // and no broken UTF-8 is left behind.
        std::size_t cut = m_name.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(m_name[cut]) & 0xC0) == 0x80)
            --cut;
        m_name.erase(cut);
        changed = true;
    }
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    // Covers the codes from A to Alpha9; those that are neither letter nor digit give 0 and are
    // passed over. The length is checked again for each key, as several can go down in one frame.
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Alpha9); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (const char c = KeyCharacter(key, shift);
            c && Input::GetKeyDown(key) && Characters(m_name) < kMaxCharacters) {
            m_name += c;
            changed = true;
        }
    }
    if (Input::GetKeyDown(KeyCode::Space) && Characters(m_name) < kMaxCharacters) {
        m_name += ' ';
        changed = true;
    }
    if (changed)
        ShowTyped();
}

// The name is set before Cancel runs, so the labels refreshed there already read the new one.
void PlayerNamePanel::Save() {
    if (Platform::LeaderboardService* service = Platform::LeaderboardService::Current())
        service->SetPlayerName(m_name); // a blank name keeps the current one
    Cancel();
}

void PlayerNamePanel::Cancel() {
    PanelManager* panels = PanelManager::Instance();
    if (!panels)
        return;
    panels->Close(PANEL);
    // Labels of the player's name beneath read it again (they read it as they are enabled).
    for (PrefsLabel* label : GetRuntime().FindObjectsOfType<PrefsLabel>())
        if (label->key == SocialPlatforms::LocalSocialPlatform::CURRENT_USER_KEY &&
            label->IsActiveAndEnabled())
            label->Show();
    // The leaderboard beneath shows the new name and its row.
    if (SceneObject* board = panels->Get(LeaderboardScreen::PANEL); board && board->ActiveSelf())
        if (auto* screen = board->GetComponent<LeaderboardScreen>())
            screen->Refresh();
    // The opener may have been hidden or destroyed meanwhile; the focus is then left alone.
    EUI::EventSystem* events = EUI::EventSystem::Current();
    if (SceneObject* opener = m_opener.Get(); events && opener && opener->ActiveInHierarchy())
        events->SetSelectedGameObject(opener);
}

void BuildPlayerNamePanel(SceneBuild& s) {
    SceneObject* panel = AddPanel(s, PlayerNamePanel::PANEL, {880.0f, 640.0f});
    AddPanelSounds(s, panel);
    AddOpenFade(panel);
    EUI::RectTransform::Of(*panel).SetAnchoredPosition({0.0f, 200.0f});
    auto* names = panel->AddComponent<PlayerNamePanel>();
    s.ui.Label(s.ui.Box("Title", panel, UiKit::kTop, {0.0f, -100.0f}, {820.0f, 110.0f}), "Your name", 80);
    SceneObject* field = s.ui.Box("Field", panel, UiKit::kTop, {0.0f, -260.0f}, {760.0f, 130.0f});
    s.ui.Panel(field, {0.04f, 0.05f, 0.1f, 1.0f})->SetRaycastTarget(false);
    names->nameText = s.ui.Label(field, "", 64);
    // A name containing markup is shown as it was typed, not interpreted.
    names->nameText->SetRichText(false);
    s.ui.Label(s.ui.Box("Hint", panel, UiKit::kTop, {0.0f, -380.0f}, {820.0f, 70.0f}),
               "Type a name, then press Enter", 40)
        ->SetColor({0.7f, 0.75f, 0.9f, 1.0f});
    Handle<PlayerNamePanel> handle = names;
    EUI::Button* ok = s.ui.TextButton("PlayerNameOK", panel, UiKit::kBottom, {-190.0f, 100.0f},
                                      {330.0f, 120.0f}, "OK", kButtonGreen);
    ok->onClick.AddPersistentListener([handle] {
        if (handle)
            handle->Save();
    });
    EUI::Button* cancel = s.ui.TextButton("PlayerNameCancel", panel, UiKit::kBottom, {190.0f, 100.0f},
                                          {330.0f, 120.0f}, "Cancel", kButtonGrey);
    // Shared by the Cancel button and the modal's back action, so both leave without saving.
    auto leave = [handle] {
        if (handle)
            handle->Cancel();
    };
    cancel->onClick.AddPersistentListener(leave);
    WithClickSound(ok);
    WithClickSound(cancel);
    MakeModal(panel, leave);
}

} // namespace Tolvane
