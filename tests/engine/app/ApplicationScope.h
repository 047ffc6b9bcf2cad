#pragma once
// Puts the application's identity, clock and process launcher back after a test.

#include "engine/app/Application.h"

namespace AppTest {

class ApplicationScope {
public:
    ApplicationScope() : m_info(Engine::Application::Info()) {}
    ~ApplicationScope() {
        Engine::Application::Configure(m_info);
        Engine::Application::SetClock({});
        Engine::Application::SetProcessLauncher({});
    }
    ApplicationScope(const ApplicationScope&) = delete;
    ApplicationScope& operator=(const ApplicationScope&) = delete;

private:
    Engine::ApplicationInfo m_info;
};

} // namespace AppTest
