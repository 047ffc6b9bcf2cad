// Application::OpenURL and EscapeURL: handing a link to the system, and building one safely.

#include "engine/app/Application.h"
#include "engine/app/ProcessLaunch.h"
#include "engine/core/Log.h"

#include <array>
#include <cstring>

namespace Engine {

namespace {

Application::ProcessLauncher& Launcher() {
    static Application::ProcessLauncher launcher;
    return launcher;
}

// Links come from game data and player-visible text: only web and mail links go to the system, so a
// link can never name a local file or program for the handler to run.
bool IsOpenableLink(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (url.size() < scheme.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i) {
            const char c = url[i];
            same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == scheme[i];
        }
        if (same)
            return true;
    }
    return false;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

void Application::SetProcessLauncher(ProcessLauncher launcher) {
    Launcher() = std::move(launcher);
}

bool Application::CanOpenURL(std::string_view url) {
    return IsOpenableLink(url);
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableLink(url)) {
        Log::Warning("Application.OpenURL: refused '" + std::string(url) +
                     "': only http, https and mailto links are opened");
        return false;
    }
    // The link is one argument of its own: nothing in it is read by a shell.
    const std::vector<std::string> argv{"xdg-open", std::string(url)};
    const ProcessLauncher& launcher = Launcher();
    const int error = launcher ? launcher(argv) : AppProcess::SpawnDetached(argv);
    if (error != 0) {
        Log::Warning("Application.OpenURL: could not start xdg-open for '" + std::string(url) +
                     "': " + std::strerror(error));
        return false;
    }
    return true;
}

std::string Application::EscapeURL(std::string_view text) {
    static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

} // namespace Engine
