#include "engine/render/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

FramePacer::FramePacer(int maxFps, bool vsync)
    : m_maxFps(maxFps > 0 ? maxFps : 1), m_vsync(vsync), m_frequency(SDL_GetPerformanceFrequency()),
      m_last(NowTicks()), m_deadline(m_last) {}

std::uint64_t FramePacer::NowTicks() {
    return SDL_GetPerformanceCounter();
}

float FramePacer::EndFrame(bool idle) {
    const int fps = idle ? kIdleFps : (m_vsync ? kVsyncSafetyFps : m_maxFps);
    const std::uint64_t budget = m_frequency / static_cast<std::uint64_t>(fps);
    // Aim at a schedule rather than "now + budget" so millisecond sleeps average out to the cap;
    // after a long stall start a fresh schedule instead of rushing to catch up.
    m_deadline += budget;
    std::uint64_t now = NowTicks();
    if (now > m_deadline + budget)
        m_deadline = now;
    while (now < m_deadline) {
        const std::uint64_t ms = (m_deadline - now) * 1000 / m_frequency;
        if (ms == 0)
            break; // under a millisecond left: close enough, and no spinning
        SDL_Delay(static_cast<Uint32>(ms));
        now = NowTicks();
    }
    m_delta = static_cast<float>(static_cast<double>(now - m_last) / static_cast<double>(m_frequency));
    m_last = now;
    return m_delta;
}

float FramePacer::WaitForEvent(double seconds) {
    const double ms = std::clamp(seconds * 1000.0, 1.0, 1000.0 * 60.0);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    const std::uint64_t now = NowTicks();
    m_deadline = now; // a fresh schedule for the frames that follow
    m_delta = static_cast<float>(static_cast<double>(now - m_last) / static_cast<double>(m_frequency));
    m_last = now;
    return m_delta;
}

} // namespace Engine
