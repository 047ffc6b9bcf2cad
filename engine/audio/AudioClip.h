#pragma once
// AudioClip: a named, immutable buffer of PCM samples (mono or interleaved stereo), float or 16-bit
// (half the memory), or a stream whose samples are made as they play (long music: nothing held).
// Shared as AudioClipPtr; being immutable, the mixer thread may read it while the game holds it. A
// clip made with Deferred has its length at once and its samples later, published once by a worker
// thread (Publish): until then it plays as silence, keeping time, so timing stays exact whether or
// not the worker has finished.

#include "engine/audio/SampleStream.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 48000;

    // `samples` holds frames × channels values, interleaved for stereo. Returns null (and logs an
    // error naming the clip) for a channel count other than 1 or 2, a sample rate below 1, or a
    // sample count that does not fill whole frames.
    static AudioClipPtr Create(std::string name, std::vector<float> samples, int channels = 1,
                               int sampleRate = kDefaultSampleRate);

    // The same checks as Create, stored as 16-bit (each value clamped to -1..1).
    static AudioClipPtr Create16(std::string name, std::span<const float> samples, int channels = 1,
                                 int sampleRate = kDefaultSampleRate);
    // A clip of stream->Frames() frames read from `stream` as it plays; null (with an error naming
    // the clip) for a null stream or a channel count or rate Create refuses.
    static AudioClipPtr Streamed(std::string name, std::shared_ptr<const SampleStream> stream,
                                 int channels = 1, int sampleRate = kDefaultSampleRate);

    // A 16-bit clip of `frames` frames whose samples arrive later through Publish.
    static std::shared_ptr<AudioClip> Deferred(std::string name, std::size_t frames, int channels = 1,
                                               int sampleRate = kDefaultSampleRate);
    // Once, from any thread: converts (clamping to -1..1) and publishes the samples; a count other
    // than frames × channels is logged as an error and publishes silence.
    void Publish(std::span<const float> samples);
    // A -1..1 sample (clamped) as the 16-bit value Publish stores.
    static std::int16_t ToPcm16(float sample) {
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    }
    // Whether the samples are there (always for a clip made by Create).
    bool Ready() const { return m_ready.load(std::memory_order_acquire); }
    // Blocks until Ready (tests, tools).
    void WaitReady() const;

    const std::string& Name() const { return m_name; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    // Number of frames (one value per channel each).
    std::size_t Samples() const { return m_frames; }
    // Length in seconds.
    double Length() const { return static_cast<double>(Samples()) / m_sampleRate; }
    // Float samples; empty for a 16-bit clip (use Pcm16, or Sample for either).
    std::span<const float> Data() const { return m_samples; }
    bool Is16Bit() const { return m_is16; }
    // 16-bit samples once Ready; empty before.
    std::span<const std::int16_t> Pcm16() const {
        return Ready() ? std::span<const std::int16_t>(m_pcm16) : std::span<const std::int16_t>();
    }
    // The stream of a streamed clip, else null.
    const SampleStream* Stream() const { return m_stream.get(); }
    // Value `index` (frame × channels + channel) as -1..1; 0 while not Ready, and always 0 for a
    // streamed clip (read it through a cursor of its stream).
    float Sample(std::size_t index) const;
    static constexpr float kPcm16Scale = 1.0f / 32767.0f;

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    std::string m_name;
    std::vector<float> m_samples;
    std::vector<std::int16_t> m_pcm16;
    std::shared_ptr<const SampleStream> m_stream;
    std::size_t m_frames = 0;
    int m_channels;
    int m_sampleRate;
    bool m_is16 = false;
    std::atomic<bool> m_ready{true};
};

} // namespace Engine
