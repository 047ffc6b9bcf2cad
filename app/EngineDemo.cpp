// tolvane-demo: a small engine scene that shows the engine at work. A countdown launches two
// rockets (lifecycle, timed routines, signals, fixed-step motion, delayed destruction, printed as
// it happens); coloured sprites, a world-space label and a UI panel with a button, a toggle, a
// filled bar and rich text are drawn in a window, or headless into a PNG. `--scene 3d` shows the
// 3D view and physics instead (EngineDemo3D), `--scene targeting` the follow camera and the
// targeting control (EngineDemoTargeting; headless, scripted input plays it).

#include "app/AppHost.h"
#include "app/DemoPanel.h"
#include "app/EngineDemo3D.h"
#include "app/EngineDemoTargeting.h"
#include "app/GuardedMain.h"
#include "engine/app/DataFiles.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace {

// Counts down and announces the launch through a signal.
struct Countdown : Component {
    // Both signals need their listeners before the routine runs; BuildScene adds them while it
    // builds the scene.
    Signal<int> tick;
    Signal<> launched;
    int from = 3;

    void Start() override { StartRoutine(Run()); }
    // With `from` at 3 it ticks 3, 2 and 1 half a second apart, then launches half a second after
    // the last tick, about 1.5 s after the first. A `from` of 0 or less launches with no tick.
    Routine Run() {
        for (int i = from; i > 0; --i) {
            tick.Invoke(i);
            co_await WaitForSeconds(0.5f);
        }
        launched.Invoke();
    }
};

// Rises with a fixed-step acceleration once launched, and removes itself after a while.
struct Rocket : Component {
    float velocity = 0.0f;
    bool flying = false;
    void Launch() {
        flying = true;
        std::printf("[%6.2fs] rocket '%s' launched\n", GetRuntime().TimeSinceStart(), Name().c_str());
        // Destruction is delayed by a second, and that second is the whole flight: FixedUpdate
        // keeps moving the rocket until then.
        GetRuntime().Destroy(GetSceneObject(), 1.0f);
    }
    void FixedUpdate() override {
        if (!flying)
            return;
        // Velocity is raised before it is used, so the first step already moves the rocket. With
        // steps of 0.02 s, 50 of them climb 9.81 * 0.0004 * 1275, about 5 units: from -5 to
        // roughly 0.
        velocity += 9.81f * GetRuntime().FixedDeltaTime();
        GetTransform().Translate({0.0f, velocity * GetRuntime().FixedDeltaTime(), 0.0f});
    }
    // Does not test `flying`, so a rocket destroyed before its launch reports its height too.
    void OnDestroy() override {
        std::printf("[%6.2fs] rocket '%s' gone at height %.2f\n", GetRuntime().TimeSinceStart(),
                    Name().c_str(), GetTransform().Position().y);
    }
};

// Plain white, so the colour set on each renderer is the colour seen; the pad and both rockets
// share this one sprite.
SpritePtr SquareSprite() {
    auto texture = std::make_shared<Texture2D>(8, 8);
    texture->Fill(Colors::White);
    texture->Apply();
    return Sprite::Create(texture, {}, {0.5f, 0.5f}, 8.0f); // one world unit
}

void BuildScene(Runtime& r, const AudioClipPtr& click) {
    auto* camObject = r.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetOrthographicSize(8.0f);
    camera->SetBackgroundColor({0.08f, 0.09f, 0.16f, 1.0f});
    camObject->GetTransform().SetPosition({0.0f, 0.0f, -1.0f});

    const SpritePtr square = SquareSprite();
    auto* pad = r.CreateObject("launch pad");
    pad->GetTransform().SetPosition({0.0f, -6.0f, 0.0f});
    auto* base = pad->AddComponent<SpriteRenderer>();
    base->SetSprite(square);
    base->SetColor({0.4f, 0.4f, 0.45f, 1.0f});
    // Makes the unit square 6 wide and 0.5 high. Centred at -6, its top is at -5.75, just under
    // the rockets, whose lower edges are at -5.5.
    pad->GetTransform().SetLocalScale({6.0f, 0.5f, 1.0f});
    auto* countdown = pad->AddComponent<Countdown>();
    // Places alpha at -1.5 and beta at 1.5; the sign of x also picks the colour.
    float x = -1.5f;
    for (const char* name : {"alpha", "beta"}) {
        auto* obj = r.CreateObject(name);
        obj->GetTransform().SetPosition({x, -5.0f, 0.0f});
        auto* sprite = obj->AddComponent<SpriteRenderer>();
        sprite->SetSprite(square);
        sprite->SetColor(x < 0 ? Rgba(1.0f, 0.45f, 0.3f, 1.0f) : Rgba(0.3f, 0.8f, 1.0f, 1.0f));
        sprite->SetSortingOrder(1);
        // Both rockets listen to the same signal, so they launch together.
        countdown->launched.AddListener(obj->AddComponent<Rocket>(), &Rocket::Launch);
        x += 3.0f;
    }
    // Holds the runtime by reference, so the runtime must outlive this listener.
    countdown->tick.AddListener(
        [&r](int n) { std::printf("[%6.2fs] countdown %d\n", r.TimeSinceStart(), n); });

    auto* label = r.CreateObject("label")->AddComponent<TextMesh>();
    label->GetTransform().SetPosition({0.0f, 6.5f, 0.0f});
    label->SetFontSize(48);
    label->SetCharacterSize(0.7f);
    label->SetAnchor(TextAnchor::MiddleCenter);
    label->SetText("<color=#ffd75aff>Tolvane</color> engine demo");

    Demo::DemoPanel panel = Demo::BuildDemoPanel(r);
    auto* speaker = r.CreateObject("speaker")->AddComponent<AudioSource>();
    // Captures the speaker as a bare pointer, so the speaker object has to stay alive as long as
    // the button can be clicked.
    panel.button->onClick.AddListener([speaker, click] {
        std::printf("button clicked\n");
        speaker->PlayOneShot(click);
    });
}

} // namespace

namespace {

int Run(int argc, char** argv) {
    CLI::App cli{"Tolvane engine demo"};
    AppLoopOptions options;
    options.frames = 0;
    cli.add_flag("--headless", options.display.headless, "draw into memory: no window, no sound device");
    cli.add_option("--frames", options.frames, "run this many frames, then quit (0: until closed)")
        ->check(CLI::Range(0, INT_MAX));
    cli.add_option("--screenshot", options.screenshotPath, "write the last frame as PNG");
    std::string scene = "demo";
    cli.add_option("--scene", scene, "which scene: demo (2D), 3d or targeting")
        ->check(CLI::IsMember({"demo", "3d", "targeting"}));
    std::string model; // default: models/ship.obj of the data root
    cli.add_option("--model", model, "the OBJ model turning in the 3d scene");
    // Returns from Run at once on a bad argument or on --help, before any window or runtime
    // exists.
    CLI11_PARSE(cli, argc, argv);
    // A headless run has no window to close, so "until closed" would have no end; an explicit
    // --frames 0 becomes 240 as well.
    if (options.display.headless && options.frames == 0)
        options.frames = 240;

    // If no data root holds the model, falls back to data/models/ship.obj relative to the working
    // directory. A path given with --model is used as it stands.
    if (model.empty()) {
        const std::filesystem::path root = DataFiles::FindRoot({}, "models/ship.obj");
        model = ((root.empty() ? std::filesystem::path("data") : root) / "models" / "ship.obj").string();
    }

    Runtime rt;
    {
        // The host refers to `rt` and registers its subsystems there, so it must be destroyed
        // first; the inner block ends its life while the runtime still exists.
        Tolvane::AppHost host(rt, options);
        Synth synth;
        Tone tone;
        // A short click: 0.08 s, gliding from 880 down to 660 Hz.
        tone.wave = Waveform::Triangle;
        tone.frequency = 880.0f;
        tone.glideTo = 660.0f;
        tone.duration = 0.08f;
        const AudioClipPtr click = synth.MakeTone("click", tone);
        // The scene functions are stored in `rt`, which outlives this block, so they capture the
        // clip and the scripted flag by value. Their names must match the --scene choices above,
        // and they must be registered before LoadSceneNow looks one up.
        rt.RegisterScene("demo", [click](Runtime& r) { BuildScene(r, click); });
        rt.RegisterScene("3d", [model](Runtime& r) { Tolvane::BuildDemoScene3D(r, model); });
        const bool scripted = options.display.headless;
        rt.RegisterScene("targeting", [scripted](Runtime& r) { Tolvane::BuildTargetingScene(r, scripted); });
        rt.LoadSceneNow(scene);
        const int frames = host.Run();
        // Printed inside the block, while the host and the scene's objects are still there to be
        // counted.
        std::printf("ran %d frames, %llu physics steps, %zu objects left\n", frames,
                    static_cast<unsigned long long>(rt.PhysicsStepCount()), rt.ObjectCount());
        // A requested screenshot that was not written makes the exit code 1, so a script can tell.
        if (!options.screenshotPath.empty() && !host.Loop().ScreenshotWritten())
            return 1; // the renderer has said why
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Run catches nothing itself: the std::runtime_error that AppHost throws when a display or
    // font is missing passes through it to GuardedMain.
    return Tolvane::GuardedMain("tolvane-demo", argc, argv, Run);
}
