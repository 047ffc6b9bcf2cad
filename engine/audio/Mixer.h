#pragma once
// Mixer: the fixed set of voices that play in the audio callback. The main thread sends commands
// through a lock-free queue; Mix() (run by SDL's audio thread, or by the headless clock on the main
// thread) applies them, mixes every voice into float32 stereo at 48 kHz and reports each voice that
// has ended. Mix() neither allocates nor locks, and only reads clips (and the readers of streamed
// ones), which the main side keeps alive until their voice is reported ended.

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpscRing.h"
#include "engine/audio/StreamReader.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Engine {

struct MixCommand {
    enum class Type : std::uint8_t { Start, Stop, SetGain, SetPaused, SetLoop, SetStep };
    Type type = Type::Stop;
    std::uint16_t voice = 0;
    std::uint32_t generation = 0; // commands for an older use of the voice are ignored
    const AudioClip* clip = nullptr;
    StreamReader* stream = nullptr; // Start of a streamed clip: the voice's own reader
    std::uint64_t step = 0;         // clip frames per output frame, 32.32 fixed point
    float gain = 0.0f;
    bool flag = false; // loop for Start and SetLoop, paused for SetPaused
};

// A voice ended, by reaching its clip's end or by Stop; sent exactly once per Start.
struct MixReport {
    std::uint16_t voice = 0;
    std::uint32_t generation = 0;
};

class Mixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    static constexpr std::uint64_t kUnityStep = std::uint64_t{1} << 32;
    // Sums below this pass unchanged; above it they bend smoothly towards 1.
    static constexpr float kLimiterThreshold = 0.8f;

    // Main side. Send is false when the queue is full (the caller keeps the command for later).
    bool Send(const MixCommand& command) { return m_commands.Push(command); }
    bool PollReport(MixReport& report) { return m_reports.Pop(report); }
    // Frames into its clip that a voice has played.
    std::uint64_t Position(int voice) const { return m_positions[voice].load(std::memory_order_relaxed); }
    // Before reusing a voice whose end was reported (the mixer no longer writes its position).
    void ResetPosition(int voice) { m_positions[voice].store(0, std::memory_order_relaxed); }
    void SetMasterVolume(float volume) { m_master.store(volume, std::memory_order_relaxed); }
    float MasterVolume() const { return m_master.load(std::memory_order_relaxed); }
    static std::uint64_t StepFor(float pitch, int clipSampleRate);

    // Mixing side: writes `frames` interleaved stereo frames to `out`.
    void Mix(float* out, int frames);
    // Mixing side: moves every voice on by `frames` as Mix would, ends and reports the same voices,
    // but makes no output (the headless clock, which nobody hears). A streamed voice's reader
    // catches up, making what was skipped, the next time the voice is mixed.
    void Skip(int frames);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        StreamReader* stream = nullptr;
        std::uint32_t generation = 0;
        std::uint64_t position = 0; // 32.32 fixed point, in clip frames
        std::uint64_t lap = 0;      // times a streamed clip has wrapped around
        std::uint64_t step = kUnityStep;
        float gain = 0.0f;   // applied at the start of the next block
        float target = 0.0f; // reached at the end of the next block (a ramp, so changes do not click)
        bool loop = false;
        bool paused = false;
        bool active = false;
    };

    void Apply(const MixCommand& command);
    void End(int index);
    // Adds the voice to `out`; false once a non-looping voice has reached its end.
    static bool Render(Voice& v, float* out, int frames);
    // Render for float (scale 1) or 16-bit samples.
    template <typename Sample>
    static bool RenderFrom(Voice& v, float* out, int frames, const Sample* data, float scale);
    // Render for a streamed clip, a window of its frames at a time.
    static bool RenderStream(Voice& v, float* out, int frames);
    static bool Advance(Voice& v, int frames);
    void ApplyCommands();
    // step(voice) for each playing voice (false: it has ended); true when any still plays.
    template <typename Step> bool StepVoices(Step step);

    std::array<Voice, kMaxVoices> m_voices{};
    std::array<std::atomic<std::uint64_t>, kMaxVoices> m_positions{};
    SpscRing<MixCommand, 1024> m_commands;
    SpscRing<MixReport, kMaxVoices> m_reports; // at most one report per voice is ever outstanding
    std::atomic<float> m_master{1.0f};
    float m_masterApplied = 1.0f;
    bool m_audibleBefore = false; // a voice still played at the end of the previous block
};

} // namespace Engine
