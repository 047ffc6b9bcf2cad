/*
 * Steps the runtime frame by frame and decides how long to wait between frames. Run calls Frame,
 * which picks the time step, and then, for a window, Pace, which picks between normal pacing and
 * an idle sleep. m_slept carries that choice into the next Frame, where it raises the limit on the
 * step.
 */
#include "engine/render/AppLoop.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

#include <algorithm>

namespace Engine {

AppLoop::AppLoop(Runtime& runtime, const AppLoopOptions& options)
    : m_runtime(runtime), m_options(options), m_target(OpenDisplay(options.display)),
      m_text(std::make_unique<TextRenderer>(options.fonts)),
      m_renderer(std::make_unique<Renderer>(*m_target)), m_pacer(options.maxFps, m_target->HasVsync()) {
    m_runtime.AddSubsystem(m_target.get());
    m_runtime.AddSubsystem(m_renderer.get());
    if (!m_target->Headless() && m_options.fixedStep <= 0.0f)
        m_runtime.SetDecorationRestAfter(kDecorationRest);
}

AppLoop::~AppLoop() {
    // The runtime was handed plain pointers, so both are taken out before the unique_ptr members
    // free the objects.
    m_runtime.RemoveSubsystem(m_renderer.get());
    m_runtime.RemoveSubsystem(m_target.get());
}

bool AppLoop::Frame() {
    if (m_runtime.QuitRequested())
        return false;
    if (m_target->Minimised()) {
        m_target->Input(); // paused: wait for the restore (or a quit)
        return !m_runtime.QuitRequested();
    }
    if (m_options.fixedStep > 0.0f) {
        m_runtime.Step(m_options.fixedStep);
    } else if (m_target->Headless()) {
        m_runtime.Step(m_options.headlessStep);
    } else {
        const float fallback = 1.0f / static_cast<float>(std::max(1, m_options.maxFps));
        // The first stepped frame has no earlier one to measure from, so it takes the cap's
        // length, 1/60 s at 60 fps.
        const float real = m_firstFrame ? fallback : m_pacer.DeltaTime();
        // The runtime gets the limited step and the measured one: a 0.3 s stall gives 0.1 and 0.3,
        // while 0.25 s after an idle sleep passes whole.
        m_runtime.Step(std::clamp(real, 0.0f, m_slept ? kMaxIdleStep : kMaxFrameStep), real);
    }
    m_firstFrame = false;
    return !m_runtime.QuitRequested();
}

int AppLoop::Run() {
    int frames = 0;
    const bool headless = m_target->Headless();
    while ((m_options.frames <= 0 || frames < m_options.frames) && !m_runtime.QuitRequested()) {
        const bool paused = m_target->Minimised();
        const bool last = m_options.frames > 0 && frames + 1 == m_options.frames;
        if (last && !paused && !headless && !m_options.screenshotPath.empty())
            m_renderer->SaveScreenshot(m_options.screenshotPath); // written as this frame is shown
        const bool goOn = Frame();
        // paused was read before Frame, which may pump the restore event, so a pass that began
        // minimised is not counted.
        if (!paused)
            ++frames;
        if (!goOn)
            break;
        if (!headless)
            Pace(paused);
    }
    if (headless && !m_options.screenshotPath.empty())
        m_renderer->SaveScreenshot(m_options.screenshotPath);
    return frames;
}

void AppLoop::Pace(bool paused) {
    m_slept = false;
    if (paused || m_options.fixedStep > 0.0f) {
        m_pacer.EndFrame(paused);
        return;
    }
    m_stillFrames = m_renderer->FrameDrawn() ? 0 : m_stillFrames + 1;
    const double due = m_runtime.SecondsUntilDue();
    const double frame = 1.0 / std::max(1, m_options.maxFps);
    if (m_stillFrames < kSettleFrames || due <= frame) {
        m_pacer.EndFrame(false);
        return;
    }
    // m_stillFrames is kept, so if the next frame draws nothing either, the loop can sleep again
    // at once.
    m_pacer.WaitForEvent(std::min(due, kIdlePoll));
    m_slept = true;
}

bool AppLoop::ScreenshotWritten() const {
    return m_renderer->ScreenshotWritten();
}

bool AppLoop::SaveScreenshot(const std::string& path) {
    return m_renderer->SaveScreenshot(path);
}

} // namespace Engine
