#include "app/AppHost.h"

namespace Tolvane {

AppHost::AppHost(Engine::Runtime& runtime, const Engine::AppLoopOptions& options)
    : m_runtime(runtime), m_options(options), m_physics(runtime), m_physics3d(runtime), m_input(runtime) {
    m_loop = std::make_unique<Engine::AppLoop>(runtime, options);
    m_input.ListenTo(m_loop->Target());
    if (!options.display.headless) {
        m_input.EnableControllers();
        // Without a sound device the game still runs, silently, on the headless clock.
        m_audio.OpenDevice();
    }
}

} // namespace Tolvane
