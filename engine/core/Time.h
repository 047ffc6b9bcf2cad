#pragma once
// The frame's time bases, read from the running Runtime.

#include <cstdint>

namespace Engine {

class Time {
public:
    // Scaled step of this frame (the fixed step while inside FixedUpdate).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    // 0 stops scaled time and physics steps.
    static void SetTimeScale(float scale);
    // Scaled seconds since start.
    static double TimeSinceStart();
    static double UnscaledTime();
    // Real seconds since start (in headless runs, the sum of the exact steps).
    static double RealtimeSinceStartup();
    static std::uint64_t FrameCount();
};

} // namespace Engine
