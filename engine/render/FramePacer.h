#pragma once
// Paces the app loop: when the target presents with vsync, presenting already waits (a safety cap
// of kVsyncSafetyFps still applies in case the driver does not block); otherwise the loop sleeps
// (SDL_Delay, never a busy wait) to hold a frame cap. Also measures the real time between frames.

#include <cstdint>

namespace Engine {

class FramePacer {
public:
    static constexpr int kVsyncSafetyFps = 240;
    static constexpr int kIdleFps = 10; // while minimised

    explicit FramePacer(int maxFps = 60, bool vsync = false);

    void SetMaxFps(int fps) { m_maxFps = fps > 0 ? fps : 1; }
    int MaxFps() const { return m_maxFps; }
    void SetVsync(bool vsync) { m_vsync = vsync; }

    // Call once per frame after presenting. Sleeps off the rest of the frame's budget (idle: the
    // slow budget used while the window is minimised) and returns the real seconds since the
    // previous call (the first call measures from construction).
    float EndFrame(bool idle = false);
    float DeltaTime() const { return m_delta; }
    // Instead of EndFrame while nothing moves: sleeps in SDL_WaitEventTimeout until an event arrives
    // or `seconds` pass (the event stays queued for the next input step), then measures like EndFrame.
    float WaitForEvent(double seconds);

private:
    static std::uint64_t NowTicks();
    int m_maxFps;
    bool m_vsync;
    std::uint64_t m_frequency;
    std::uint64_t m_last;
    std::uint64_t m_deadline; // when the next frame may start, in counter ticks
    float m_delta = 0.0f;
};

} // namespace Engine
