/*
 * Forwards each time query and setter to the runtime that Runtime::Current() returns at the moment
 * of the call. Nothing is cached here, so a changed time scale or a different current runtime is
 * picked up by the next call.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace Engine {

float Time::DeltaTime() {
    return Runtime::Current().DeltaTime();
}
float Time::UnscaledDeltaTime() {
    return Runtime::Current().UnscaledDeltaTime();
}
float Time::FixedDeltaTime() {
    return Runtime::Current().FixedDeltaTime();
}
void Time::SetFixedDeltaTime(float s) {
    Runtime::Current().SetFixedDeltaTime(s);
}
float Time::TimeScale() {
    return Runtime::Current().TimeScale();
}
void Time::SetTimeScale(float s) {
    Runtime::Current().SetTimeScale(s);
}
double Time::TimeSinceStart() {
    return Runtime::Current().TimeSinceStart();
}
double Time::UnscaledTime() {
    return Runtime::Current().UnscaledTime();
}
double Time::RealtimeSinceStartup() {
    return Runtime::Current().RealtimeSinceStartup();
}
std::uint64_t Time::FrameCount() {
    return Runtime::Current().FrameCount();
}

} // namespace Engine
