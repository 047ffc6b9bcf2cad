#pragma once
// Runs an app: opens a window or a headless target (DisplayOptions), the text renderer and the
// renderer, registers them with the runtime, then steps the runtime once per frame and draws.
//   Engine::AppLoop loop(rt, options);   // throws std::runtime_error: no display, font missing...
//   loop.Run();                          // until quit (window closed) or options.frames
// Headless frames advance by exactly options.headlessStep and run as fast as they can; window
// frames advance by the real time between frames (at most kMaxFrameStep) and are paced by vsync
// or the frame cap, sleeping rather than spinning. While the window is minimised the game is
// paused: only events are pumped, at a slow idle rate, until it is restored.
// A window draws only when the picture changes (Renderer::FrameDrawn). After kSettleFrames frames
// without a change the loop sleeps in SDL_WaitEventTimeout until input arrives, a routine, delayed
// destroy or requested wake-up is due (Runtime::SecondsUntilDue), or kIdlePoll passes, and then
// steps by the real time slept (at most kMaxIdleStep), so timers stay true to the clock.
// Decoration rests after kDecorationRest seconds without input (Runtime::SetDecorationRestAfter).
// Headless runs and --fixed-dt keep stepping and drawing every frame exactly.

#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FramePacer.h"

#include <memory>
#include <string>

namespace Engine {

class Renderer;
class RenderTarget;
class Runtime;
class TextRenderer;

struct AppLoopOptions {
    DisplayOptions display;
    int maxFps = 60;                   // frame cap for renderers without vsync
    int frames = 0;                    // stop after this many frames; 0 = until quit
    float headlessStep = 1.0f / 60.0f; // exact time step of a headless frame
    float fixedStep = 0.0f;            // when > 0, every frame (window too) steps by exactly this
    std::string screenshotPath;        // when set, the last frame of Run is written there as PNG
    FontPaths fonts = FontPaths::Defaults();
};

class AppLoop {
public:
    static constexpr float kMaxFrameStep = 0.1f; // a longer stall does not jump the game ahead
    static constexpr int kSettleFrames = 3;      // unchanged frames before the loop sleeps
    static constexpr double kIdlePoll = 0.25;    // longest sleep: Update-driven timers still tick
    static constexpr float kMaxIdleStep = 0.5f;  // the step after a sleep
    static constexpr double kDecorationRest = 4.0;

    AppLoop(Runtime& runtime, const AppLoopOptions& options);
    ~AppLoop();
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    // One frame: steps the runtime and draws (or, while minimised, only pumps events). No pacing.
    // Returns false once the app should stop (quit requested).
    bool Frame();
    // Frames until quit or options.frames, paced; writes options.screenshotPath at the end.
    // Returns the number of frames stepped.
    int Run();

    RenderTarget& Target() { return *m_target; }
    Renderer& GetRenderer() { return *m_renderer; }
    TextRenderer& Text() { return *m_text; }
    // Headless: writes the frame last drawn now. Window: writes the next frame drawn.
    bool SaveScreenshot(const std::string& path);
    // After Run with options.screenshotPath: whether that file was written (the renderer logged why
    // not), so a caller can fail instead of reporting success.
    bool ScreenshotWritten() const;

private:
    Runtime& m_runtime;
    AppLoopOptions m_options;
    std::unique_ptr<RenderTarget> m_target;
    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<Renderer> m_renderer;
    // Paces a window frame: the frame cap while the picture moves, else a sleep until due.
    void Pace(bool paused);

    FramePacer m_pacer;
    bool m_firstFrame = true;
    bool m_slept = false; // the last pause was an idle sleep: the next step may be longer
    int m_stillFrames = 0;
};

} // namespace Engine
