#pragma once
// AudioSystem: the engine's sound output, a Subsystem (register it with runtime.AddSubsystem).
// It owns the mixer and, once OpenDevice succeeds, an SDL audio device (float32 stereo 48 kHz)
// whose callback mixes. Without a device (tests, --headless) it is the clock itself: at each frame
// step it moves every voice on by exactly the frame's unscaled time step × 48000 frames, rounded on
// the running total so steps never drift, and a clip stops playing exactly when it would end. That
// happens at step 3 (Input), before Update, so what Update reads already includes this frame's time;
// a sound started during a frame begins with the next frame's time step.
// AudioSources find the system through Instance() (the latest constructed one still alive).

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Subsystem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class AudioSource;

class AudioSystem : public Subsystem {
public:
    static constexpr int kSampleRate = Mixer::kSampleRate;
    static constexpr int kMaxVoices = Mixer::kMaxVoices;

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Instance();

    // Opens the default output device; false, with a warning giving SDL's reason, when there is none
    // (the system then keeps running headless).
    bool OpenDevice();
    void CloseDevice();
    bool HasDevice() const { return m_device != 0; }

    // Scales everything that plays; clamped to 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_mixer.MasterVolume(); }

    // The headless clock: moves every voice on by this many seconds, as mixing would, and updates
    // which sources are playing; nothing is mixed (nobody listens), so streamed music costs nothing.
    // Does nothing while a device is open (the device is the clock then).
    void Advance(double seconds);
    // Mixes `frames` frames now on the calling thread with the callback's code and returns them
    // (interleaved stereo); playing states are updated as by Advance. Meant for runs without a device.
    std::span<const float> MixForTest(int frames);

    // Voices playing or waiting for the mixer to let go of them.
    int VoicesInUse() const;

    void Input() override;
    void Shutdown() override { CloseDevice(); }

private:
    friend class AudioSource;
    enum class SlotState { Free, Playing, Releasing };
    struct Slot {
        SlotState state = SlotState::Free;
        std::uint32_t generation = 0;
        AudioSource* owner = nullptr;
        AudioClipPtr clip;                    // keeps the samples alive while the mixer may read them
        std::unique_ptr<StreamReader> stream; // a streamed clip's reader, likewise
        float volumeScale = 1.0f;
    };

    // For AudioSource; all on the main thread. StartVoice returns the voice, or -1 when all are busy.
    int StartVoice(AudioSource& owner, const AudioClipPtr& clip, float volumeScale, bool loop);
    void StopVoice(int voice);
    void StopAll(const AudioSource& owner);
    void SetGain(const AudioSource& owner);
    void SetPaused(const AudioSource& owner, bool paused);
    void SetPitch(const AudioSource& owner);
    void SetLoop(int voice, bool loop);
    std::uint64_t Position(int voice) const { return m_mixer.Position(voice); }

    // Sends a command of `type` to each voice of `owner`, completed by fill(slot, command).
    template <typename Fill> void SendToVoices(const AudioSource& owner, MixCommand::Type type, Fill fill);
    void Send(const MixCommand& command);
    void FlushCommands();
    void CollectReports();
    void Detach(int voice); // the owner stops counting the voice
    void MixBlock(float* out, int frames);

    Mixer m_mixer;
    std::array<Slot, kMaxVoices> m_slots;
    std::vector<MixCommand> m_pending; // commands that did not fit the queue, sent in order later
    std::vector<float> m_testBlock;
    double m_clock = 0.0;           // headless seconds so far
    std::int64_t m_mixedFrames = 0; // headless frames mixed so far
    std::uint32_t m_device = 0;     // SDL_AudioDeviceID, 0 when none
    bool m_audioInitialised = false;
    ScopedCurrent<AudioSystem> m_current;
};

} // namespace Engine
