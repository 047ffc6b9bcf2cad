/*
 * Mixes up to kMaxVoices clips into blocks of interleaved stereo floats. Mix applies the queued
 * commands, lets each active, unpaused voice add itself to a cleared buffer, ramps the master
 * volume and limits the result; Skip does the same bookkeeping without making sound. A voice's
 * position is fixed point, with the frame index in the upper 32 bits and the fraction below, and
 * grows by the voice's step per output frame. A voice that ends is switched off and reported,
 * after which its clip must not be touched.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr std::uint64_t kFractionMask = Mixer::kUnityStep - 1;
constexpr float kFractionScale = 1.0f / 4294967296.0f;

// Leaves samples up to the threshold t alone and bends louder ones towards 1, with no jump at t.
// If t were 0.8, a sample of 1.0 would become 0.8 + 0.2 × tanh(1), about 0.95.
void Limit(float* out, int count) {
    constexpr float t = Mixer::kLimiterThreshold;
    for (int k = 0; k < count; ++k) {
        const float a = std::fabs(out[k]);
        if (a > t)
            out[k] = std::copysign(t + (1.0f - t) * std::tanh((a - t) / (1.0f - t)), out[k]);
    }
}
} // namespace

// A 48 kHz clip at pitch 1 gives exactly kUnityStep, which the copying path in RenderFrom looks
// for. A 24 kHz clip gives half of it, so each source frame spans two output frames.
std::uint64_t Mixer::StepFor(float pitch, int clipSampleRate) {
    const double ratio = static_cast<double>(pitch) * clipSampleRate / kSampleRate;
    return static_cast<std::uint64_t>(std::llround(ratio * static_cast<double>(kUnityStep)));
}

void Mixer::Apply(const MixCommand& c) {
    Voice& v = m_voices[c.voice];
    // Start is handled before the generation check because it brings the new generation.
    if (c.type == MixCommand::Type::Start) {
        v = Voice{};
        v.clip = c.clip;
        v.stream = c.stream;
        v.generation = c.generation;
        v.step = c.step;
        // Equal values mean no fade-in: the first sample already has the gain that was asked for.
        v.gain = v.target = c.gain;
        v.loop = c.flag;
        v.active = c.clip != nullptr;
        m_positions[c.voice].store(0, std::memory_order_relaxed);
        return;
    }
    // A Stop sent just after the voice ended by itself lands here and is dropped; the report End
    // has already queued frees the slot.
    if (!v.active || v.generation != c.generation)
        return;
    switch (c.type) {
    case MixCommand::Type::Stop:
        End(c.voice);
        break;
    case MixCommand::Type::SetGain:
        v.target = c.gain;
        break;
    case MixCommand::Type::SetPaused:
        v.paused = c.flag;
        break;
    case MixCommand::Type::SetLoop:
        v.loop = c.flag;
        break;
    case MixCommand::Type::SetStep:
        v.step = c.step;
        break;
    case MixCommand::Type::Start:
        break;
    }
}

void Mixer::End(int index) {
    Voice& v = m_voices[index];
    v.active = false;
    m_reports.Push({static_cast<std::uint16_t>(index), v.generation});
}

// Moves a voice on without sound. In a 1000-frame clip at frame 900, 300 frames at unity step
// reach 1200: a looping voice goes to frame 200 with one more lap, any other is set to 1000 and
// ends. Laps must be counted before the position is reduced.
bool Mixer::Advance(Voice& v, int frames) {
    const std::uint64_t end = static_cast<std::uint64_t>(v.clip->Samples()) << 32;
    v.position += v.step * static_cast<std::uint64_t>(frames);
    if (v.position < end)
        return true;
    if (!v.loop || end == 0) {
        v.position = end;
        return false;
    }
    v.lap += v.position / end;
    v.position %= end;
    return true;
}

bool Mixer::Render(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    // Asked first, because a streamed clip is not 16-bit and its Data() is empty.
    if (clip.Stream())
        return RenderStream(v, out, frames);
    if (!clip.Is16Bit())
        return RenderFrom(v, out, frames, clip.Data().data(), 1.0f);
    const std::span<const std::int16_t> pcm = clip.Pcm16();
    if (pcm.empty()) // samples still being made: silence, but time goes on as if they played
        return clip.Samples() > 0 && Advance(v, frames);
    return RenderFrom(v, out, frames, pcm.data(), AudioClip::kPcm16Scale);
}

template <typename Sample>
bool Mixer::RenderFrom(Voice& v, float* out, int frames, const Sample* data, float scale) {
    const AudioClip& clip = *v.clip;
    const std::uint64_t length = clip.Samples();
    const std::uint64_t end = length << 32;
    if (length == 0)
        return false;
    if (v.gain == 0.0f && v.target == 0.0f)
        return Advance(v, frames); // silent (muted or faded out): keep time without mixing
    const bool stereo = clip.Channels() == 2;
    // The gain moves in a straight line from its old value to the target over the block, so a
    // volume change does not click. Mix has already ruled out zero frames.
    const float delta = (v.target - v.gain) / static_cast<float>(frames);
    float gain = v.gain;
    int i = 0;
    while (i < frames) {
        if (v.position >= end) {
            if (!v.loop)
                break;
            v.position %= end;
        }
        float* dst = out + 2 * i;
        // A fraction left over from an earlier pitch rules out the copy even at unity step.
        if (v.step == kUnityStep && (v.position & kFractionMask) == 0) {
            // Sample-exact copy: the common case of an unpitched 48 kHz clip.
            const std::uint64_t index = v.position >> 32;
            const int n = static_cast<int>(
                std::min<std::uint64_t>(static_cast<std::uint64_t>(frames - i), length - index));
            if (stereo) {
                const Sample* src = data + 2 * index;
                for (int k = 0; k < n; ++k, gain += delta) {
                    dst[2 * k] += static_cast<float>(src[2 * k]) * scale * gain;
                    dst[2 * k + 1] += static_cast<float>(src[2 * k + 1]) * scale * gain;
                }
            } else {
                const Sample* src = data + index;
                for (int k = 0; k < n; ++k, gain += delta) {
                    const float s = static_cast<float>(src[k]) * scale * gain;
                    dst[2 * k] += s;
                    dst[2 * k + 1] += s;
                }
            }
            v.position += static_cast<std::uint64_t>(n) << 32;
            i += n;
            continue;
        }
        // Pitched or resampled: linear interpolation up to the block's or the clip's end.
        for (; i < frames && v.position < end; ++i, gain += delta, dst += 2) {
            const std::uint64_t index = v.position >> 32;
            const float frac = static_cast<float>(v.position & kFractionMask) * kFractionScale;
            // The last frame blends into the first when looping; otherwise `next` equals the
            // length and stands for silence.
            const std::uint64_t next = index + 1 < length ? index + 1 : (v.loop ? 0 : length);
            if (stereo) {
                const float l0 = static_cast<float>(data[2 * index]) * scale;
                const float r0 = static_cast<float>(data[2 * index + 1]) * scale;
                const float l1 = next < length ? static_cast<float>(data[2 * next]) * scale : 0.0f;
                const float r1 = next < length ? static_cast<float>(data[2 * next + 1]) * scale : 0.0f;
                dst[0] += (l0 + (l1 - l0) * frac) * gain;
                dst[1] += (r0 + (r1 - r0) * frac) * gain;
            } else {
                const float s0 = static_cast<float>(data[index]) * scale;
                const float s1 = next < length ? static_cast<float>(data[next]) * scale : 0.0f;
                const float s = (s0 + (s1 - s0) * frac) * gain;
                dst[0] += s;
                dst[1] += s;
            }
            v.position += v.step;
        }
    }
    // Removes the ramp's rounding error, and covers a voice that ended before the block did.
    v.gain = v.target;
    return v.loop || v.position < end;
}

bool Mixer::RenderStream(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const std::uint64_t length = clip.Samples();
    const std::uint64_t end = length << 32;
    // One output frame may need at most the window's frames (beyond that is a rate no clip has).
    constexpr std::uint64_t kMaxSpan = StreamReader::kWindowFrames - 2;
    if (length == 0)
        return false;
    if (!v.stream || v.step == 0 || v.step > kMaxSpan << 32)
        return Advance(v, frames); // nothing to read: silence, keeping time
    const auto channels = static_cast<std::uint64_t>(clip.Channels());
    const bool stereo = channels == 2;
    const float delta = (v.target - v.gain) / static_cast<float>(frames);
    float gain = v.gain;
    int i = 0;
    while (i < frames) {
        if (v.position >= end) {
            if (!v.loop)
                break;
            v.lap += v.position / end;
            v.position %= end;
        }
        // Up to the clip's end (the run goes on into the next lap there) and what the window holds.
        const std::uint64_t toEnd = (end - v.position + v.step - 1) / v.step;
        // Limits the run so that the frames fetched, including the extra one for interpolation,
        // fit in kWindowFrames.
        const std::uint64_t fit = std::max<std::uint64_t>((kMaxSpan << 32) / v.step, 1);
        const int n = static_cast<int>(std::min({static_cast<std::uint64_t>(frames - i), toEnd, fit}));
        const std::uint64_t first = v.position >> 32;
        // One frame past the one the last output falls in, for the interpolation. Three outputs
        // from 10.5 at step 1.5 fall on 10.5, 12 and 13.5, so frames 10 to 14 are fetched.
        const std::uint64_t last = ((v.position + static_cast<std::uint64_t>(n - 1) * v.step) >> 32) + 1;
        // The stream is read as one continuous run, laps included: with 1000 frames a lap, frame
        // 10 at lap 2 is 2010.
        const float* window =
            v.stream->Frames(v.lap * length + first, static_cast<std::size_t>(last - first + 1));
        float* dst = out + 2 * i;
        for (int k = 0; k < n; ++k, gain += delta, dst += 2) {
            const std::uint64_t index = v.position >> 32;
            const float frac = static_cast<float>(v.position & kFractionMask) * kFractionScale;
            const float* f0 = window + (index - first) * channels;
            // The next frame of the run, or silence past the end of a clip that does not loop.
            const bool hasNext = v.loop || index + 1 < length;
            if (stereo) {
                const float l1 = hasNext ? f0[2] : 0.0f, r1 = hasNext ? f0[3] : 0.0f;
                dst[0] += (f0[0] + (l1 - f0[0]) * frac) * gain;
                dst[1] += (f0[1] + (r1 - f0[1]) * frac) * gain;
            } else {
                const float s1 = hasNext ? f0[1] : 0.0f;
                const float s = (f0[0] + (s1 - f0[0]) * frac) * gain;
                dst[0] += s;
                dst[1] += s;
            }
            v.position += v.step;
        }
        i += n;
    }
    v.gain = v.target;
    return v.loop || v.position < end;
}

void Mixer::ApplyCommands() {
    MixCommand command;
    while (m_commands.Pop(command))
        Apply(command);
}

// Paused voices keep their position and count as silent.
template <typename Step> bool Mixer::StepVoices(Step step) {
    bool audible = false;
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = m_voices[i];
        if (!v.active || v.paused)
            continue;
        const bool playing = step(v);
        const std::uint64_t frame = v.position >> 32;
        // Stored before End, since the main thread may release the clip once the report is out.
        // The position can overshoot the end by part of a step, hence the cap.
        m_positions[i].store(std::min<std::uint64_t>(frame, v.clip->Samples()), std::memory_order_relaxed);
        if (playing)
            audible = true;
        else
            End(i);
    }
    return audible;
}

void Mixer::Mix(float* out, int frames) {
    ApplyCommands();
    if (frames <= 0)
        return;
    const int count = frames * kChannels;
    std::fill(out, out + count, 0.0f);
    const bool audible = StepVoices([&](Voice& v) { return Render(v, out, frames); });
    const float master = m_master.load(std::memory_order_relaxed);
    if (!m_audibleBefore)
        m_masterApplied = master; // nothing was playing, so a jump cannot click
    m_audibleBefore = audible;
    if (master != 1.0f || m_masterApplied != 1.0f) {
        float gain = m_masterApplied;
        // Going from 1 to 0.5 over 500 frames lowers the gain by 0.001 a frame.
        const float delta = (master - m_masterApplied) / static_cast<float>(frames);
        for (int i = 0; i < frames; ++i, gain += delta) {
            out[2 * i] *= gain;
            out[2 * i + 1] *= gain;
        }
        m_masterApplied = master;
    }
    // Comes last, so that it works on the sum of the voices after the master volume.
    Limit(out, count);
}

void Mixer::Skip(int frames) {
    ApplyCommands();
    if (frames <= 0)
        return;
    m_audibleBefore = StepVoices([frames](Voice& v) {
        v.gain = v.target; // where a mixed block would have left it
        return Advance(v, frames);
    });
    // Nothing was heard, so a later ramp starts from this volume and not from an older one.
    m_masterApplied = m_master.load(std::memory_order_relaxed);
}

} // namespace Engine
