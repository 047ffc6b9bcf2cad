// Application identity, the development-build flag and the local clock.

#include "engine/app/Application.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Engine {

namespace {

// The identity and clock shared by all the static calls below. An empty clock means the system
// clock.
struct State {
    ApplicationInfo info = ApplicationInfo::BuildDefaults();
    Application::Clock clock;
};

// The local static is built on first use, so even code running during static initialisation finds
// the build defaults in place.
State& Current() {
    static State state;
    return state;
}

} // namespace

ApplicationInfo ApplicationInfo::BuildDefaults() {
    return {TOLVANE_APP_IDENTIFIER, TOLVANE_APP_PRODUCT_NAME, TOLVANE_APP_VERSION,
            TOLVANE_DEVELOPMENT_BUILD != 0};
}

// The order of the tests matters: Apple's headers set TARGET_OS_IPHONE for tvOS as well, so TV
// must be asked first, and plain __APPLE__ last.
RuntimePlatform Application::Platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::ANDROID_PLAYER;
#elif defined(__APPLE__) && TARGET_OS_TV
    return RuntimePlatform::TVOS_PLAYER;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return RuntimePlatform::IPHONE_PLAYER;
#elif defined(__APPLE__)
    return RuntimePlatform::OSX_PLAYER;
#elif defined(_WIN32)
    return RuntimePlatform::WINDOWS_PLAYER;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::WEBGL_PLAYER;
#else
    return RuntimePlatform::LINUX_PLAYER;
#endif
}

const ApplicationInfo& Application::Info() {
    return Current().info;
}

// Replaces the development flag along with the identity, so SetDevelopmentBuild must come after it
// to have effect.
void Application::Configure(ApplicationInfo info) {
    Current().info = std::move(info);
}

void Application::SetDevelopmentBuild(bool developmentBuild) {
    Current().info.developmentBuild = developmentBuild;
}

std::chrono::system_clock::time_point Application::NowTimePoint() {
    const Clock& clock = Current().clock;
    return clock ? clock() : std::chrono::system_clock::now();
}

// Goes through NowTimePoint, so a clock set with SetClock drives both forms of the time.
DateTime Application::Now() {
    return DateTime::FromTimePoint(NowTimePoint());
}

void Application::SetClock(Clock clock) {
    Current().clock = std::move(clock);
}

} // namespace Engine
