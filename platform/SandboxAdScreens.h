#pragma once
// Draws what the sandbox ad SDK has on screen, above everything, clearly labelled as test ads: a
// "Test ad" banner across the bottom, a full-screen test interstitial with a close button, and a
// test video with a countdown and a close button (closing before the end earns nothing). While a
// full-screen ad shows it owns the input (the game beneath sees none: pointer, keys and gamepad
// reach only the ad; Escape or B closes it, Return or A closes it once it may be closed) and the
// game's sounds are paused. A Subsystem: input runs at Order -45, after the platform's input and
// before the UI.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"
#include "platform/SandboxAdSdk.h"

#include <vector>

namespace Engine {
class Runtime;
class AudioSource;
namespace UI {
class Canvas;
class Text;
} // namespace UI
} // namespace Engine

namespace Tolvane::Platform {

class SandboxAdScreens : public Engine::Subsystem {
public:
    static constexpr int kSortingOrder = 32000;

    SandboxAdScreens(Engine::Runtime& runtime, SandboxAdSdk& sdk);
    ~SandboxAdScreens() override;
    SandboxAdScreens(const SandboxAdScreens&) = delete;
    SandboxAdScreens& operator=(const SandboxAdScreens&) = delete;

    int Order() const override { return -45; }
    void Input() override;
    void SceneUnloading() override;

    // Seconds of the video watched so far (unscaled time).
    float VideoElapsed() const { return m_elapsed; }
    // The close button's centre in screen pixels (lower-left origin), for scripted input.
    Engine::Vec2 CloseButtonCentre() const;

private:
    void Sync();
    void Build();
    void OnShow();
    void OnClose();
    void HandleInput();
    bool OverClose(Engine::Vec2 pointer) const;

    Engine::Runtime& m_rt;
    SandboxAdSdk& m_sdk;
    Engine::Handle<Engine::SceneObject> m_root;
    Engine::Handle<Engine::UI::Canvas> m_canvas;
    Engine::Handle<Engine::SceneObject> m_banner;
    Engine::Handle<Engine::SceneObject> m_full;
    Engine::Handle<Engine::UI::Text> m_title;
    Engine::Handle<Engine::UI::Text> m_countdown;
    Engine::Handle<Engine::UI::Text> m_closeText;
    Engine::Handle<Engine::SceneObject> m_close;
    SandboxFullScreen m_shown = SandboxFullScreen::NONE;
    float m_elapsed = 0.0f;
    int m_countdownShown = -1; // whole seconds the countdown text shows (-1: none yet)
    bool m_pressOnClose = false;
    std::vector<Engine::Handle<Engine::AudioSource>> m_paused;
};

} // namespace Tolvane::Platform
