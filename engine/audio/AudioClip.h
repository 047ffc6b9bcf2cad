#pragma once
// AudioClip: a named, immutable buffer of PCM float samples (mono or interleaved stereo).
// Shared as AudioClipPtr; being immutable, the mixer thread may read it while the game holds it.

#include <cstddef>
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

    const std::string& Name() const { return m_name; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    // Number of frames (one value per channel each).
    std::size_t Samples() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    // Length in seconds.
    double Length() const { return static_cast<double>(Samples()) / m_sampleRate; }
    std::span<const float> Data() const { return m_samples; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    std::string m_name;
    std::vector<float> m_samples;
    int m_channels;
    int m_sampleRate;
};

} // namespace Engine
