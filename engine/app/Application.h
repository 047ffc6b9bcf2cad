#pragma once
// Facts about the running application and the few services it asks of the system: its platform and
// identity, the development-build flag, the local clock, opening a link, and writing a file.
//
// Identity and the flag default to what the build was configured with (TOLVANE_APP_IDENTIFIER,
// TOLVANE_APP_PRODUCT_NAME, the project version, TOLVANE_DEVELOPMENT_BUILD); the executable may
// replace them at start-up with Configure(). Everything here is for the main thread.

#include "engine/app/RuntimePlatform.h"
#include "engine/culture/DateTime.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ApplicationInfo {
    std::string identifier;  // reverse-domain package name, "com.tolvane.game"
    std::string productName; // "Tolvane"
    std::string version;     // "0.1.0"
    bool developmentBuild = false;

    // What this build was configured with.
    static ApplicationInfo BuildDefaults();
};

class Application {
public:
    static RuntimePlatform Platform();

    static const ApplicationInfo& Info();
    static const std::string& Identifier() { return Info().identifier; }
    static const std::string& ProductName() { return Info().productName; }
    static const std::string& Version() { return Info().version; }
    static bool IsDevelopmentBuild() { return Info().developmentBuild; }
    static void Configure(ApplicationInfo info);
    static void SetDevelopmentBuild(bool developmentBuild);

    // The local wall-clock time, to the second.
    static DateTime Now();
    static std::chrono::system_clock::time_point NowTimePoint();
    // Replaces the system clock (tests drive time exactly); an empty clock restores it.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static void SetClock(Clock clock);

    // Opens an http, https or mailto link with the system's handler (xdg-open), started directly
    // without a shell. Other schemes are refused with a warning. False when refused or the handler
    // could not be started; whether the handler then shows the link is not reported.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL would hand this link to the system (its scheme is one that is opened here),
    // so a caller can offer another form of a link instead of having it refused.
    static bool CanOpenURL(std::string_view url);
    // Starts argv[0] (looked up in PATH) with these arguments; 0, or the errno why it could not.
    using ProcessLauncher = std::function<int(const std::vector<std::string>& argv)>;
    // Replaces the process launcher behind OpenURL (tests); an empty launcher restores the system one.
    static void SetProcessLauncher(ProcessLauncher launcher);

    // Percent-encodes every byte but the unreserved A-Z a-z 0-9 - . _ ~, so the text can stand as a
    // query value of a link: "Tolvane & Co" reads "Tolvane%20%26%20Co".
    static std::string EscapeURL(std::string_view text);

    // Writes the file in one piece: the bytes go to a temporary file beside it, which then replaces
    // the old file, so a failure or crash never leaves a half-written file. Missing directories are
    // not created. False, with an error naming the path and the reason, when it cannot be written.
    static bool WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
};

} // namespace Engine
