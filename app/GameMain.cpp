// tolvane: the game. Opens a window (or runs headless), loads the level pack, makes the sprites
// and sounds, and plays; progress lives in the prefs store of the data directory.

#include "ads/AdMobManager.h"
#include "animation/SpriteAnimation.h"
#include "app/AppHost.h"
#include "app/GuardedMain.h"
#include "app/MemorySettings.h"
#include "engine/app/Application.h"
#include "engine/app/DataFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/BlockAutoplay.h"
#include "game/GameContent.h"
#include "game/GameScene.h"
#include "game/LeaderboardPrinter.h"
#include "game/PathAutoplay.h"
#include "game/PlayerOptions.h"
#include "platform/SandboxAdScreens.h"
#include "platform/SandboxAdSdk.h"
#include "platform/SandboxLeaderboardService.h"
#include "platform/SandboxPurchaseService.h"
#include "scores/LocalSocialPlatform.h"
#include "view/StarsBackground.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

struct Options {
    std::string windowed;
    bool fullscreen = false;
    bool headless = false;
    int frames = 0;
    float fixedDt = 0.0f;
    std::string screenshot;
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string start = "menu";
    std::string autoplay;
    std::string dataRoot;
    std::string levels;   // default: levels.json of the data root
    std::string pieces;   // default: blockpuzzle.json of the data root
    std::string bank;     // default: bank.json of the data root
    std::string items;    // default: items.json of the data root
    std::string products; // default: products.json of the data root
    std::vector<std::string> storeFaults;
    bool exportStars = false;
    std::string player;
    bool printLeaderboard = false;
    bool dev = false;
    bool verbose = false;
    double adDelay = 1.0; // seconds a sandbox ad takes to load
    std::string adFail = "none";
    std::string adPreview; // show a test interstitial or video as soon as it loads
};

// Shows one test interstitial or video as soon as the sandbox has loaded it (for a look at them).
class AdPreview : public Engine::Component {
public:
    std::string kind;
    void Update() override {
        Tolvane::AdMobManager* ads = Tolvane::AdMobManager::Instance();
        if (!ads || m_shown)
            return;
        if (kind == "interstitial") {
            if (!m_requested)
                ads->RequestInterstitial();
            m_requested = true;
            if (ads->HasInterstitial()) {
                ads->ShowInterstitial();
                m_shown = !ads->HasInterstitial();
            }
        } else if (kind == "video") {
            if (!m_requested)
                ads->RequestRewardedVideo();
            m_requested = true;
            if (ads->IsRewardVideoReady()) {
                ads->ShowRewardVideo([] {});
                m_shown = true;
            }
        }
    }

private:
    bool m_requested = false;
    bool m_shown = false;
};

// Writes the star-field frames as PNG files under "Source Assets/" of the working directory (an
// asset tool command: the game itself makes them in memory).
int ExportStars() {
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::path(Tolvane::StarsBackground::FramePath(0)).parent_path();
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "tolvane: cannot create '%s': %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    Engine::Runtime rt;
    Tolvane::StarsBackground* stars = nullptr;
    {
        Engine::Runtime::BuildScope scope(rt);
        Engine::SceneObject* obj = rt.CreateObject("Stars");
        obj->AddComponent<Engine::SpriteRenderer>();
        obj->AddComponent<Tolvane::SpriteAnimation>();
        stars = obj->AddComponent<Tolvane::StarsBackground>();
        stars->numberOfStars = Tolvane::kMenuStarCount;
        stars->numberOfSprites = Tolvane::kMenuStarFrames;
    }
    if (!stars->GenerateSprites())
        return 1;
    for (int i = 0; i < Tolvane::kMenuStarFrames; ++i)
        std::printf("wrote %s\n", Tolvane::StarsBackground::FramePath(i).c_str());
    return 0;
}

// Largest window side: what displays (and the GPU textures behind a window) can show.
constexpr int kMaxWindowSide = 16384;

// One side of "540x960": digits only, 1..kMaxWindowSide, without overflow.
bool ParseSide(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    const auto [rest, ec] = std::from_chars(text.data(), end, side);
    return ec == std::errc() && rest == end && !text.empty() && text[0] != '-' && side >= 1 &&
           side <= kMaxWindowSide;
}

// "540x960" -> width and height; false unless both are whole numbers from 1 to kMaxWindowSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseSide(std::string_view(text).substr(0, x), w) ||
        !ParseSide(std::string_view(text).substr(x + 1), h))
        return false;
    width = w;
    height = h;
    return true;
}

// CLI11's number checks print their limits as raw doubles (a 309-digit number for "positive"):
// these say the same in words.
const CLI::Validator kFrameCount(
    [](std::string& text) {
        long long n = 0;
        const auto [rest, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec != std::errc() || rest != text.data() + text.size() || n < 1 || n > INT_MAX)
            return "expected a whole number from 1 to " + std::to_string(INT_MAX) + ", got '" + text + "'";
        return std::string();
    },
    "1..2147483647");
const CLI::Validator kFrameStep(
    [](std::string& text) {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // NaN fails every comparison, so a plain range check would let it through.
        if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0.0001 || v > 1.0)
            return "expected seconds from 0.0001 to 1, got '" + text + "'";
        return std::string();
    },
    "0.0001..1");
const CLI::Validator kNotEmpty(
    [](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); }, "DIR");

int Fail(const std::string& message) {
    std::fprintf(stderr, "tolvane: %s\n", message.c_str());
    return 1;
}

int Run(int argc, char** argv) {
    Options o;
    CLI::App cli{"Tolvane: a path puzzle (draw one line through every cell) and more."};
    cli.add_option("--windowed", o.windowed,
                   "window size in points, e.g. 540x960 (default: fits the display); with --headless the "
                   "frame size");
    cli.add_flag("--fullscreen", o.fullscreen, "fill the screen");
    cli.add_flag("--headless", o.headless, "no window and no audio device; frames are drawn in memory");
    cli.add_option("--frames", o.frames, "run this many frames, then quit cleanly")->check(kFrameCount);
    cli.add_option("--fixed-dt", o.fixedDt, "exact frame step in seconds (headless default 1/60)")
        ->check(kFrameStep);
    cli.add_option("--screenshot", o.screenshot, "write the last frame as PNG");
    cli.add_option("--seed", o.seed, "seed of the random generator");
    cli.add_option("--data-dir", o.dataDir,
                   "directory of the prefs store (default: the user's data directory)")
        ->check(kNotEmpty);
    cli.add_option("--start", o.start, "first screen")
        ->check(CLI::IsMember({"menu", "path", "block", "store", "themes", "showroom", "music"}));
    cli.add_option("--autoplay", o.autoplay, "let a bot play (it solves and draws every level)")
        ->check(CLI::IsMember({"path", "block"}));
    cli.add_option("--data", o.dataRoot,
                   "folder of the game's data files (default: share/tolvane of the install)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--levels", o.levels, "the path puzzle's level pack")->check(CLI::ExistingFile);
    cli.add_option("--pieces", o.pieces, "the block puzzle's pieces and game modes")
        ->check(CLI::ExistingFile);
    cli.add_option("--bank", o.bank, "the lenders, coin payouts and bonus")->check(CLI::ExistingFile);
    cli.add_option("--items", o.items, "the item catalogue (themes, music)")->check(CLI::ExistingFile);
    cli.add_option("--products", o.products, "the coin packs sold in the store")->check(CLI::ExistingFile);
    cli.add_option("--store-fault", o.storeFaults,
                   "sandbox store fault: init-fail, unavailable:ID, decline or delay:FRAMES (repeatable)");
    cli.add_option("--player", o.player, "the local player's name on the leaderboard (kept for later runs)");
    cli.add_flag("--print-leaderboard", o.printLeaderboard,
                 "open the leaderboard screen and print the rows it lists");
    cli.add_option("--ad-delay", o.adDelay, "seconds a sandbox ad takes to load (default 1)")
        ->check(CLI::Range(0.0, 60.0));
    cli.add_option("--ad-fail", o.adFail, "make sandbox ad loads fail: an error or no fill")
        ->check(CLI::IsMember({"none", "error", "nofill"}));
    cli.add_option("--ad-preview", o.adPreview, "show a sandbox test ad once it has loaded")
        ->check(CLI::IsMember({"interstitial", "video"}));
    cli.add_flag("--dev", o.dev,
                 "development build: debug controls to add coins, advance a day, ready the bonus");
    cli.add_flag("--verbose", o.verbose, "print info lines of the log too (default: warnings and errors)");
    cli.add_flag("--export-stars", o.exportStars, "write the menu's star-field frames as PNG files and quit");
    cli.set_version_flag("--version",
                         Engine::Application::ProductName() + " " + Engine::Application::Version());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e); // --help, --version
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    if (o.exportStars)
        return ExportStars();
    if (o.dev)
        Engine::Application::SetDevelopmentBuild(true);
    // Info lines still reach the log (and its captures); the console shows them only on request.
    Engine::Log::SetPrintLevel(o.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning);

    Engine::AppLoopOptions loop;
    loop.display.headless = o.headless;
    loop.display.fullscreen = o.fullscreen;
    if (!o.windowed.empty() && !ParseSize(o.windowed, loop.display.width, loop.display.height)) {
        std::fprintf(
            stderr,
            "tolvane: --windowed takes WIDTHxHEIGHT with sides from 1 to %d, e.g. 540x960 (got '%s')\n",
            kMaxWindowSide, o.windowed.c_str());
        return 2;
    }
    loop.frames = o.frames;
    loop.fixedStep = o.fixedDt;
    loop.screenshotPath = o.screenshot;

    Engine::Random::InitState(
        o.seed ? *o.seed
               : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    // The store outlives the runtime, so what the last frame wrote is committed.
    std::filesystem::path prefsFile;
    if (o.dataDir.empty()) {
        prefsFile = Engine::PrefsStore::DefaultFile();
    } else {
        std::error_code ec;
        std::filesystem::create_directories(o.dataDir, ec);
        if (ec)
            return Fail("cannot use the data directory '" + o.dataDir + "': " + ec.message());
        prefsFile = std::filesystem::path(o.dataDir) / Engine::PrefsStore::kFileName;
    }
    Engine::PrefsStore prefs(prefsFile);
    Engine::Prefs::Scope prefsScope(prefs);
    // The options screen's fullscreen switch is remembered; an explicit window size wins over it.
    if (o.windowed.empty() && Engine::Prefs::GetInt(Tolvane::PlayerOptions::kFullscreenKey, 0) == 1)
        loop.display.fullscreen = true;

    if (o.levels.empty() || o.pieces.empty() || o.bank.empty() || o.items.empty() || o.products.empty()) {
        const std::filesystem::path root = Engine::DataFiles::FindRoot(o.dataRoot, "levels.json");
        if (root.empty()) {
            std::string tried;
            for (const std::filesystem::path& p : Engine::DataFiles::Candidates(o.dataRoot))
                tried += "\n  " + p.string();
            return Fail("cannot find the game's data files (levels.json); looked in:" + tried +
                        "\nuse --data DIR to name the folder");
        }
        if (o.levels.empty())
            o.levels = (root / "levels.json").string();
        if (o.pieces.empty())
            o.pieces = (root / "blockpuzzle.json").string();
        if (o.bank.empty())
            o.bank = (root / "bank.json").string();
        if (o.items.empty())
            o.items = (root / "items.json").string();
        if (o.products.empty())
            o.products = (root / "products.json").string();
    }

    // Content loads before the display opens, so a bad file stops start-up without a window.
    Tolvane::GameContent content;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    bool loaded = Tolvane::LoadGameContent(o.levels, o.pieces, content, errors, warnings);
    loaded = Tolvane::LoadEconomyContent(o.bank, o.items, content, errors) && loaded;
    loaded = Tolvane::LoadStoreContent(o.products, content, errors) && loaded;
    Tolvane::Platform::SandboxFaults storeFaults;
    for (const std::string& fault : o.storeFaults) {
        int frames = 0;
        if (fault == "init-fail")
            storeFaults.initialization =
                Tolvane::Platform::InitializationFailureReason::PurchasingUnavailable;
        else if (fault == "decline")
            storeFaults.declinePayments = true;
        else if (fault.rfind("unavailable:", 0) == 0)
            storeFaults.unavailable.insert(fault.substr(12));
        else if (fault.rfind("delay:", 0) == 0 && std::sscanf(fault.c_str() + 6, "%d", &frames) == 1 &&
                 frames >= 0)
            storeFaults.delayFrames = frames;
        else
            return Fail("--store-fault takes init-fail, unavailable:ID, decline or delay:FRAMES (got '" +
                        fault + "')");
    }
    for (const std::string& w : warnings)
        std::fprintf(stderr, "tolvane: warning: %s\n", w.c_str());
    if (!loaded) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "tolvane: %s\n", e.c_str());
        return 1;
    }

    {
        Engine::Runtime rt;
        const Engine::SubsystemRegistration prefsRegistration(rt, prefs);
        Tolvane::AppHost host(rt, loop);
        // Scores go to the device's own leaderboard until a platform service is connected; its
        // player is named after the system's user on the first start.
        Tolvane::SocialPlatforms::LocalSocialPlatform localBoards;
        Tolvane::Platform::SandboxLeaderboardService leaderboard(rt);
        leaderboard.ConnectStore(&localBoards,
                                 o.player.empty() ? Tolvane::Platform::SystemUserName() : o.player);
        if (!o.player.empty())
            leaderboard.SetPlayerName(o.player);
        // Ads come from the SDK's sandbox, which shows clearly labelled test ads.
        Tolvane::Platform::SandboxAdSettings adSettings;
        adSettings.loadDelaySeconds = o.adDelay;
        adSettings.failure = o.adFail == "error"    ? Tolvane::Platform::SandboxAdFailure::LOAD_ERROR
                             : o.adFail == "nofill" ? Tolvane::Platform::SandboxAdFailure::NO_FILL
                                                    : Tolvane::Platform::SandboxAdFailure::NONE;
        Tolvane::Platform::SandboxAdSdk adSdk(adSettings);
        Tolvane::Platform::AdSdk::Install(&adSdk);
        Tolvane::Platform::SandboxAdScreens adScreens(rt, adSdk);
        // Coin packs are bought in the sandbox store's test mode: no money changes hands.
        Tolvane::Platform::SandboxPurchaseService purchases(
            rt,
            content.products ? Tolvane::SandboxProducts(*content.products)
                             : std::vector<Tolvane::Platform::SandboxProduct>{},
            storeFaults);
        Tolvane::GameSceneOptions scene;
        scene.startState = o.start == "path"       ? Tolvane::kPathPuzzleState
                           : o.start == "block"    ? Tolvane::kBlockPuzzleState
                           : o.start == "store"    ? Tolvane::kPackStoreState
                           : o.start == "themes"   ? Tolvane::kItemsState
                           : o.start == "showroom" ? Tolvane::kShowroomState
                           : o.start == "music"    ? Tolvane::kTracksState
                                                   : Tolvane::kMainMenuState;
        Tolvane::RegisterGameScene(rt, content, scene);
        rt.LoadSceneNow(Tolvane::kGameSceneName);
        if (o.autoplay == "path")
            rt.CreateObject("Autoplay")->AddComponent<Tolvane::PathAutoplay>();
        else if (o.autoplay == "block")
            rt.CreateObject("Autoplay")->AddComponent<Tolvane::BlockAutoplay>();
        if (o.printLeaderboard)
            rt.CreateObject("LeaderboardPrinter")->AddComponent<Tolvane::LeaderboardPrinter>();
        if (!o.adPreview.empty())
            rt.CreateObject("AdPreview")->AddComponent<AdPreview>()->kind = o.adPreview;
        host.Run();
        if (!o.screenshot.empty() && !host.Loop().ScreenshotWritten())
            return 1; // the renderer has said why
    }
    prefs.Commit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Tolvane::UseCompactHeap();
    // Nothing may escape as an abort: every failure ends with a message and exit code 1.
    return Tolvane::GuardedMain("tolvane", argc, argv, Run);
}
