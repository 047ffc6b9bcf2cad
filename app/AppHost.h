#pragma once
// AppHost: everything an executable puts around a Runtime — the app loop (window or headless
// target, text and world rendering), the 2D and 3D physics worlds, input, audio output and the UI's event
// system and renderer — wired together in the order the frame needs them.

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SubsystemRegistration.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/render/AppLoop.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRenderer.h"

#include <memory>

namespace Tolvane {

class AppHost {
public:
    // Opens the display. Throws std::runtime_error naming what is missing (no display, no font).
    AppHost(Engine::Runtime& runtime, const Engine::AppLoopOptions& options);
    ~AppHost() = default;
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Frames until quit or the frame budget; returns the number of frames run.
    int Run() { return m_loop->Run(); }
    bool Headless() const { return m_options.display.headless; }

    Engine::AppLoop& Loop() { return *m_loop; }
    Engine::InputSystem& Input() { return m_input; }
    Engine::AudioSystem& Audio() { return m_audio; }

private:
    Engine::Runtime& m_runtime;
    Engine::AppLoopOptions m_options;
    Engine::PhysicsWorld2D m_physics;
    Engine::PhysicsWorld3D m_physics3d;
    Engine::InputSystem m_input;
    // Each registration lives right after its subsystem: if the loop cannot be made, the members
    // unwind in reverse and leave the runtime with nothing of this host registered.
    Engine::AudioSystem m_audio;
    Engine::SubsystemRegistration m_audioRegistration{m_runtime, m_audio};
    Engine::UI::EventSystem m_events;
    Engine::SubsystemRegistration m_eventsRegistration{m_runtime, m_events};
    Engine::UI::UIRenderer m_ui;
    Engine::SubsystemRegistration m_uiRegistration{m_runtime, m_ui};
    std::unique_ptr<Engine::AppLoop> m_loop; // destroyed first
};

} // namespace Tolvane
