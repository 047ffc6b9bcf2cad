#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_channels(channels), m_sampleRate(sampleRate) {
}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip '" + name + "': channels must be 1 or 2, not " + std::to_string(channels));
        return nullptr;
    }
    if (sampleRate < 1) {
        Log::Error("AudioClip '" + name + "': sample rate must be positive, not " +
                   std::to_string(sampleRate));
        return nullptr;
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(samples.size()) +
                   " samples do not fill whole stereo frames");
        return nullptr;
    }
    return AudioClipPtr(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

} // namespace Engine
