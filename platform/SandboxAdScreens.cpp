/*
 * Shows the sandbox SDK's test ads and passes the player's closing of them back to it. On each
 * Input call, Sync compares what the SDK wants shown with what is on screen, builds the UI objects
 * when first needed, and runs OnShow or OnClose on a change. While a full-screen ad is up,
 * HandleInput then decides whether it closes and tells the SDK through CloseFullScreen. The SDK
 * holds which ad is showing and this class only mirrors it, which is why the screens can be
 * rebuilt after a scene change.
 */
#include "platform/SandboxAdScreens.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Tolvane::Platform {

using namespace Engine;
using Engine::UI::RectTransform;

namespace {

constexpr Rgba kBannerColor{0.98f, 0.85f, 0.2f, 1.0f};
constexpr Rgba kFullColor{0.05f, 0.05f, 0.08f, 1.0f};
constexpr Rgba kCloseColor{0.85f, 0.2f, 0.2f, 1.0f};
constexpr Rgba kDark{0.1f, 0.1f, 0.1f, 1.0f};

// With equal anchors `size` is the box's own size; with spread anchors it is added to the span
// between them, so anchors 0 to 1 with size 0 fill the parent.
SceneObject* Box(Runtime& rt, const char* name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                 Vec2 position, Vec2 size) {
    SceneObject* o = UI::CreateUIObject(rt, name, parent);
    RectTransform& r = RectTransform::Of(*o);
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return o;
}

UI::Image* Fill(SceneObject* o, const Rgba& color) {
    auto* image = o->AddComponent<UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false); // input goes through the screens, not the UI
    return image;
}

UI::Text* Label(SceneObject* o, const std::string& text, int size, const Rgba& color) {
    auto* t = o->AddComponent<UI::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(UI::TextAnchor::MiddleCenter);
    t->SetColor(color);
    t->SetRaycastTarget(false);
    return t;
}

} // namespace

// Registers with the runtime, which holds the raw pointer until the destructor removes it, so the
// runtime must outlive this object.
SandboxAdScreens::SandboxAdScreens(Runtime& runtime, SandboxAdSdk& sdk) : m_rt(runtime), m_sdk(sdk) {
    m_rt.AddSubsystem(this);
}

SandboxAdScreens::~SandboxAdScreens() {
    m_rt.RemoveSubsystem(this);
}

void SandboxAdScreens::SceneUnloading() {
    // The scene's objects (ours among them) go; the ad on screen stays and is rebuilt in the next one.
    m_paused.clear();
    // The next Sync sees this differ from the SDK's Showing() and runs OnShow again, so a video's
    // countdown starts over in the new scene.
    m_shown = SandboxFullScreen::NONE;
}

void SandboxAdScreens::Build() {
    SceneObject* root = m_rt.CreateObject("SandboxAds");
    m_canvas = root->AddComponent<UI::Canvas>();
    m_canvas->SetSortingOrder(kSortingOrder);
    m_root = root;

    SceneObject* banner =
        Box(m_rt, "TestBanner", root, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Box centres the pivot, which would put half the banner below the screen. With the pivot on
    // the bottom edge, the height that Sync sets grows upwards.
    RectTransform::Of(*banner).SetPivot({0.5f, 0.0f});
    Fill(banner, kBannerColor);
    SceneObject* bannerText = UI::CreateUIObject(m_rt, "Label", banner);
    RectTransform::Of(*bannerText).StretchToParent();
    Label(bannerText, "Test ad - sandbox banner", 40, kDark);
    banner->SetActive(false);
    m_banner = banner;

    SceneObject* full =
        Box(m_rt, "TestFullScreen", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Fill(full, kFullColor);
    SceneObject* title =
        Box(m_rt, "Title", full, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 200.0f}, {1000.0f, 200.0f});
    m_title = Label(title, "", 64, kBannerColor);
    SceneObject* note = Box(m_rt, "Note", full, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {1000.0f, 100.0f});
    Label(note, "Sandbox - no real ad is shown", 48, Colors::White);
    SceneObject* countdown =
        Box(m_rt, "Countdown", full, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -140.0f}, {1000.0f, 140.0f});
    m_countdown = Label(countdown, "", 64, Colors::White);
    // Anchored to the top right corner: the centre is 170 left of it and the half width is 140,
    // leaving a margin of 30; vertically, 130 less 70 leaves 60.
    SceneObject* close =
        Box(m_rt, "Close", full, {1.0f, 1.0f}, {1.0f, 1.0f}, {-170.0f, -130.0f}, {280.0f, 140.0f});
    Fill(close, kCloseColor);
    SceneObject* closeText = UI::CreateUIObject(m_rt, "Label", close);
    RectTransform::Of(*closeText).StretchToParent();
    m_closeText = Label(closeText, "Close", 56, Colors::White);
    m_close = close;
    full->SetActive(false);
    m_full = full;
}

void SandboxAdScreens::Input() {
    Sync();
    if (m_shown != SandboxFullScreen::NONE)
        HandleInput();
}

void SandboxAdScreens::Sync() {
    const bool wantBanner = m_sdk.BannerVisible();
    const SandboxFullScreen showing = m_sdk.Showing();
    // Built only once an ad is wanted, so a scene without ads gets no extra canvas.
    if (!m_root && (wantBanner || showing != SandboxFullScreen::NONE))
        Build();
    if (!m_root)
        return;
    if (SceneObject* banner = m_banner.Get()) {
        // The SDK gives the height in pixels while the rectangle is in canvas units: 150 pixels at
        // a scale factor of 1.5 become 100 units.
        if (const UI::Canvas* canvas = m_canvas.Get(); wantBanner && canvas)
            RectTransform::Of(*banner).SetSizeDelta({0.0f, m_sdk.BannerHeight() / canvas->ScaleFactor()});
        if (banner->ActiveSelf() != wantBanner)
            banner->SetActive(wantBanner);
    }
    // A direct change from one ad to another runs OnClose first. OnShow clears m_paused, so
    // without that the sounds paused for the first ad would never be resumed.
    if (showing != m_shown) {
        if (m_shown != SandboxFullScreen::NONE)
            OnClose();
        m_shown = showing;
        if (m_shown != SandboxFullScreen::NONE)
            OnShow();
    }
    if (m_shown == SandboxFullScreen::VIDEO) {
        m_elapsed += m_rt.UnscaledDeltaTime();
        // Rounded up, so with a 5 second video 4.8 seconds left still reads 5, and 0 appears only
        // when the time has run out.
        const float left = m_sdk.Settings().videoSeconds - m_elapsed;
        // The text changes once a second: made then, not every frame.
        const int seconds = left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
        UI::Text* t = m_countdown.Get();
        if (t && seconds != m_countdownShown) {
            m_countdownShown = seconds;
            t->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s"
                                   : "Reward earned - close the video");
        }
    }
}

void SandboxAdScreens::OnShow() {
    m_elapsed = 0.0f;
    // Never a real count, as the seconds are at least 0, so the first Sync of a video always
    // writes the text.
    m_countdownShown = -1;
    m_pressOnClose = false;
    if (SceneObject* full = m_full.Get())
        full->SetActive(true);
    const bool video = m_shown == SandboxFullScreen::VIDEO;
    if (UI::Text* t = m_title.Get())
        t->SetText(video ? "Test ad - rewarded video" : "Test ad - interstitial");
    if (UI::Text* t = m_countdown.Get())
        t->SetText("");
    // The game's sounds wait while the ad has the screen.
    m_paused.clear();
    // Only sources playing now are paused and remembered, so one the game had paused itself stays
    // paused when the ad closes.
    for (AudioSource* source : m_rt.FindObjectsOfType<AudioSource>())
        if (source->IsPlaying()) {
            source->Pause();
            m_paused.emplace_back(source);
        }
}

void SandboxAdScreens::OnClose() {
    if (SceneObject* full = m_full.Get())
        full->SetActive(false);
    for (Handle<AudioSource>& source : m_paused)
        if (AudioSource* s = source.Get())
            s->UnPause();
    m_paused.clear();
}

bool SandboxAdScreens::OverClose(Vec2 pointer) const {
    SceneObject* close = m_close.Get();
    return close && RectTransform::Of(*close).ContainsPointer(pointer);
}

Vec2 SandboxAdScreens::CloseButtonCentre() const {
    SceneObject* close = m_close.Get();
    if (!close)
        return {0.0f, 0.0f};
    const UI::Rect r = RectTransform::Of(*close).ScreenRect();
    // The rectangle's y runs the opposite way to the returned point's, so it is flipped: on a
    // screen 1000 high, y 60 and height 140 give 1000 - 130 = 870. Without a close button the
    // result is (0, 0).
    return {r.x + r.width * 0.5f, static_cast<float>(Screen::Height()) - (r.y + r.height * 0.5f)};
}

void SandboxAdScreens::HandleInput() {
    InputSystem* input = InputSystem::Of(m_rt);
    if (!input)
        return;
    const Vec2 pointer{input->MousePosition().x, input->MousePosition().y};
    // An interstitial counts as ended from the start, a video only after its full length. Closing
    // a video early is allowed, but the SDK is then told false.
    const bool ended = m_shown != SandboxFullScreen::VIDEO || m_elapsed >= m_sdk.Settings().videoSeconds;
    bool close = false;
    // A click closes only if it both starts and ends on the button. Press is handled before
    // release, so a click that falls within one frame still counts, while a release whose press
    // came before the ad opened does not.
    if (input->GetMouseButtonDown(0))
        m_pressOnClose = OverClose(pointer);
    if (input->GetMouseButtonUp(0)) {
        close = m_pressOnClose && OverClose(pointer);
        m_pressOnClose = false;
    }
    if (input->GetButtonDown("Cancel"))
        close = true;
    // Submit is ignored until the video has ended, whereas Cancel closes it at any time.
    if (input->GetButtonDown("Submit") && ended)
        close = true;
    // Comes after the reads above, and on every frame that gets here, whether or not the ad
    // closes.
    input->ConsumeFrame();
    if (close) {
        m_sdk.CloseFullScreen(ended);
        // Syncing again takes the closed ad off the screen and resumes the sounds in this frame
        // instead of at the next Input.
        Sync();
    }
}

} // namespace Tolvane::Platform
