#pragma once
// SampleStream: the samples of a clip made as they are played instead of held (long music). Each
// playing voice reads it through a cursor of its own, front to back; reading on past the last frame
// starts again at frame 0, so a looped clip reads as one endless run. Reading never allocates or
// locks, as it runs in the audio callback.

#include <cstddef>
#include <memory>
#include <span>

namespace Engine {

class StreamCursor {
public:
    virtual ~StreamCursor() = default;
    // The next out.size() / channels frames (interleaved for stereo).
    virtual void Read(std::span<float> out) = 0;
};

class SampleStream {
public:
    virtual ~SampleStream() = default;
    virtual std::size_t Frames() const = 0;
    // A cursor at frame 0 (allocates: call it off the audio thread).
    virtual std::unique_ptr<StreamCursor> Open() const = 0;
};

} // namespace Engine
