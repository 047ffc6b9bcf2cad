/*
 * Builds clips held as float samples, as 16-bit samples, as a stream read while it plays, or as a
 * 16-bit buffer filled later. Create, Create16 and Streamed ask Refusal first and return null for
 * a bad shape, while Deferred corrects its arguments instead. The one change after construction is
 * Publish, which fills the 16-bit buffer and then sets m_ready; readers must check m_ready before
 * they touch that buffer, as Pcm16 does.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The frame count is taken from m_samples, not from the moved-from parameter, so m_samples has to
// stay declared before m_frames. Factories that pass an empty vector get 0 here and set m_frames
// themselves.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)),
      m_frames(m_samples.size() / static_cast<std::size_t>(channels > 0 ? channels : 1)),
      m_channels(channels), m_sampleRate(sampleRate) {}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, std::size_t frames, int channels,
                                               int sampleRate) {
    if (channels != 1 && channels != 2)
        channels = 1;
    auto clip =
        std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, channels, std::max(sampleRate, 1)));
    clip->m_frames = frames;
    clip->m_is16 = true;
    // Relaxed is enough, since no other thread can hold the clip before it is returned.
    clip->m_ready.store(false, std::memory_order_relaxed);
    return clip;
}

void AudioClip::Publish(std::span<const float> samples) {
    if (Ready())
        return;
    const std::size_t count = m_frames * static_cast<std::size_t>(m_channels);
    m_pcm16.assign(count, 0);
    if (samples.size() != count)
        Log::Error("AudioClip '" + m_name + "': " + std::to_string(samples.size()) + " samples for " +
                   std::to_string(count) + ", so it stays silent");
    else
        for (std::size_t i = 0; i < count; ++i)
            m_pcm16[i] = ToPcm16(samples[i]);
    // The release store pairs with the acquire in Ready and WaitReady, so a thread that sees true
    // also sees the filled buffer. It is set after a wrong count too, or waiters would block for
    // good.
    m_ready.store(true, std::memory_order_release);
    m_ready.notify_all();
}

void AudioClip::WaitReady() const {
    m_ready.wait(false, std::memory_order_acquire);
}

float AudioClip::Sample(std::size_t index) const {
    if (m_stream)
        return 0.0f;
    if (!m_is16)
        return index < m_samples.size() ? m_samples[index] : 0.0f;
    const auto pcm = Pcm16();
    return index < pcm.size() ? static_cast<float>(pcm[index]) * kPcm16Scale : 0.0f;
}

namespace {

// Why a clip of this shape cannot be made, or empty when it can.
std::string Refusal(std::size_t values, int channels, int sampleRate) {
    if (channels != 1 && channels != 2)
        return "channels must be 1 or 2, not " + std::to_string(channels);
    if (sampleRate < 1)
        return "sample rate must be positive, not " + std::to_string(sampleRate);
    // The channel check above keeps this from dividing by zero. Five stereo values leave a
    // remainder of 1 and are refused; mono never leaves one.
    if (values % static_cast<std::size_t>(channels) != 0)
        return std::to_string(values) + " samples do not fill whole stereo frames";
    return {};
}

} // namespace

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    if (const std::string why = Refusal(samples.size(), channels, sampleRate); !why.empty()) {
        Log::Error("AudioClip '" + name + "': " + why);
        return nullptr;
    }
    return AudioClipPtr(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

AudioClipPtr AudioClip::Create16(std::string name, std::span<const float> samples, int channels,
                                 int sampleRate) {
    if (const std::string why = Refusal(samples.size(), channels, sampleRate); !why.empty()) {
        Log::Error("AudioClip '" + name + "': " + why);
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, channels, sampleRate));
    clip->m_frames = samples.size() / static_cast<std::size_t>(channels);
    clip->m_is16 = true;
    clip->m_pcm16.resize(samples.size());
    std::transform(samples.begin(), samples.end(), clip->m_pcm16.begin(), ToPcm16);
    return clip;
}

AudioClipPtr AudioClip::Streamed(std::string name, std::shared_ptr<const SampleStream> stream, int channels,
                                 int sampleRate) {
    // A count of 0 passes the whole-frame test, which leaves just the channels and the rate to be
    // checked.
    std::string why = stream ? Refusal(0, channels, sampleRate) : "no stream to read";
    if (!why.empty()) {
        Log::Error("AudioClip '" + name + "': " + why);
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, channels, sampleRate));
    clip->m_frames = stream->Frames();
    clip->m_stream = std::move(stream);
    return clip;
}

} // namespace Engine
