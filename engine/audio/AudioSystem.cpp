/*
 * Steers the mixer from the main thread, while the mixing itself may run in SDL's audio callback.
 * A slot per mixer voice records who plays what; changes travel to the mixer as MixCommands, and
 * reports come back when a voice has ended. A slot goes from Free to Playing, through Releasing if
 * it is stopped, and is Free again once its report is collected, so clip and stream outlive the
 * mixer's use of them. With a device the callback drives time; without one, Input moves the voices
 * on through Advance.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr int kClockFrames = 1024;       // the headless clock moves in blocks of this many frames
constexpr int kDeviceBufferFrames = 512; // about 10.7 ms at 48 kHz

// SDL gives the size in bytes: a stereo float frame takes 8, so 4096 bytes are 512 frames.
void AudioCallback(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                    bytes / static_cast<int>(sizeof(float) * Mixer::kChannels));
}
} // namespace

AudioSystem::AudioSystem() : m_current(this) {}

AudioSystem::~AudioSystem() {
    // Closed first, so that no callback is mixing while the owners are unhooked and the members
    // go. Sources may outlive the system, hence their pointers to it are cleared.
    CloseDevice();
    for (Slot& slot : m_slots)
        if (slot.state == SlotState::Playing && slot.owner) {
            slot.owner->m_system = nullptr;
            slot.owner->m_voiceCount = 0;
            slot.owner->m_clipVoice = -1;
            slot.owner->m_paused = false;
        }
}

AudioSystem* AudioSystem::Instance() {
    return CurrentInstance<AudioSystem>::Get();
}

bool AudioSystem::OpenDevice() {
    if (m_device)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio output (") + SDL_GetError() + "); running without sound");
        return false;
    }
    m_audioInitialised = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = kDeviceBufferFrames;
    want.callback = &AudioCallback;
    want.userdata = &m_mixer;
    // No allowed changes: SDL converts if the hardware differs, so the callback always sees our format.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!m_device) {
        Log::Warning(std::string("Audio: could not open the audio device (") + SDL_GetError() +
                     "); running without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_audioInitialised = false;
        return false;
    }
    // SDL opens a device paused, so waiting commands that fit are in the queue before the first
    // callback runs.
    FlushCommands();
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioSystem::CloseDevice() {
    if (m_device) {
        SDL_CloseAudioDevice(m_device); // waits for a running callback to return
        m_device = 0;
        // Picks up voices that ended in the last callbacks, so their sources do not go on counting
        // them.
        CollectReports();
    }
    if (m_audioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_audioInitialised = false;
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    m_mixer.SetMasterVolume(std::clamp(volume, 0.0f, 1.0f));
}

void AudioSystem::Input() {
    const Runtime* rt = Runtime::CurrentOrNull();
    if (!m_device && rt) {
        Advance(rt->UnscaledDeltaTime());
        return;
    }
    FlushCommands();
    CollectReports();
}

// Rounds the running total, not each step: at 144 steps a second the first targets are 333, 667
// and 1000 frames, so the steps are 333, 334 and 333. A first step of 0.05 s is 2400 frames, moved
// in blocks of 1024, 1024 and 352.
void AudioSystem::Advance(double seconds) {
    if (m_device || seconds <= 0.0)
        return;
    m_clock += seconds;
    const std::int64_t target = std::llround(m_clock * kSampleRate);
    // Nobody hears the headless clock: voices only move on (streamed music is not made until
    // someone mixes it), in the same blocks as ever so every voice ends on the same frame.
    while (m_mixedFrames < target) {
        const int n = static_cast<int>(std::min<std::int64_t>(kClockFrames, target - m_mixedFrames));
        FlushCommands();
        m_mixer.Skip(n);
        m_mixedFrames += n;
    }
    CollectReports();
}

// The returned span views m_testBlock and holds until the next call. The voices move on, but the
// headless clock does not.
std::span<const float> AudioSystem::MixForTest(int frames) {
    frames = std::max(frames, 0);
    m_testBlock.resize(static_cast<std::size_t>(frames * Mixer::kChannels));
    MixBlock(m_testBlock.data(), frames);
    CollectReports();
    return m_testBlock;
}

void AudioSystem::MixBlock(float* out, int frames) {
    FlushCommands();
    // Keeps the callback from mixing the same voices at the same time.
    if (m_device)
        SDL_LockAudioDevice(m_device);
    m_mixer.Mix(out, frames);
    if (m_device)
        SDL_UnlockAudioDevice(m_device);
}

int AudioSystem::VoicesInUse() const {
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(),
                                          [](const Slot& s) { return s.state != SlotState::Free; }));
}

// ---- commands -------------------------------------------------------------------------------------

void AudioSystem::Send(const MixCommand& command) {
    // Commands still waiting must go first. If a Stop overtook its Start, the mixer would drop it
    // for want of a matching live voice and then play the sound anyway.
    FlushCommands();
    if (!m_pending.empty() || !m_mixer.Send(command))
        m_pending.push_back(command);
}

void AudioSystem::FlushCommands() {
    std::size_t sent = 0;
    while (sent < m_pending.size() && m_mixer.Send(m_pending[sent]))
        ++sent;
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(sent));
}

void AudioSystem::CollectReports() {
    MixReport report;
    while (m_mixer.PollReport(report)) {
        Slot& slot = m_slots[report.voice];
        // A report for an earlier use of the slot must not free the present one.
        if (slot.state == SlotState::Free || slot.generation != report.generation)
            continue;
        // Still Playing means the sound ended by itself; a stopped voice was already detached in
        // StopVoice.
        if (slot.state == SlotState::Playing)
            Detach(report.voice);
        slot.state = SlotState::Free;
        slot.stream.reset(); // the reader reads the clip's song: it goes first
        slot.clip.reset();
    }
}

// Takes the voice off its owner's count. With a clip and a one-shot playing, the count falls from
// 2 to 1 and the source keeps its system; the last voice to go clears m_system and m_paused.
void AudioSystem::Detach(int voice) {
    Slot& slot = m_slots[voice];
    AudioSource* owner = slot.owner;
    slot.owner = nullptr;
    if (!owner)
        return;
    if (owner->m_clipVoice == voice)
        owner->m_clipVoice = -1;
    if (--owner->m_voiceCount <= 0) {
        owner->m_voiceCount = 0;
        owner->m_system = nullptr;
        owner->m_paused = false;
    }
}

int AudioSystem::StartVoice(AudioSource& owner, const AudioClipPtr& clip, float volumeScale, bool loop) {
    const auto free = std::find_if(m_slots.begin(), m_slots.end(),
                                   [](const Slot& s) { return s.state == SlotState::Free; });
    if (free == m_slots.end()) {
        Log::Warning("Audio: all " + std::to_string(kMaxVoices) + " voices are busy; '" + clip->Name() +
                         "' is not played",
                     &owner);
        return -1;
    }
    const int voice = static_cast<int>(free - m_slots.begin());
    Slot& slot = *free;
    slot.state = SlotState::Playing;
    // Marks this use of the slot, so that commands and reports left from an earlier one can be
    // told apart.
    ++slot.generation;
    slot.owner = &owner;
    // The command below carries raw pointers; the slot's own references keep the clip and reader
    // alive behind them.
    slot.clip = clip;
    // Made here, on the main side: the mixer only reads through it.
    slot.stream =
        clip->Stream() ? std::make_unique<StreamReader>(*clip->Stream(), clip->Channels()) : nullptr;
    slot.volumeScale = volumeScale;
    ++owner.m_voiceCount;
    owner.m_system = this;
    m_mixer.ResetPosition(voice);

    MixCommand c;
    c.type = MixCommand::Type::Start;
    c.voice = static_cast<std::uint16_t>(voice);
    c.generation = slot.generation;
    c.clip = clip.get();
    c.stream = slot.stream.get();
    c.step = Mixer::StepFor(owner.m_pitch, clip->SampleRate());
    c.gain = owner.Gain() * volumeScale;
    c.flag = loop;
    Send(c);
    return voice;
}

// Expects an index from 0 to kMaxVoices - 1, not the -1 that StartVoice returns when all voices
// are busy. A slot that is not Playing is left alone.
void AudioSystem::StopVoice(int voice) {
    Slot& slot = m_slots[voice];
    if (slot.state != SlotState::Playing)
        return;
    Detach(voice);
    slot.state = SlotState::Releasing; // freed when the mixer reports it let go
    MixCommand c;
    c.type = MixCommand::Type::Stop;
    c.voice = static_cast<std::uint16_t>(voice);
    c.generation = slot.generation;
    Send(c);
}

void AudioSystem::StopAll(const AudioSource& owner) {
    for (int i = 0; i < kMaxVoices; ++i)
        if (m_slots[i].state == SlotState::Playing && m_slots[i].owner == &owner)
            StopVoice(i);
}

template <typename Fill>
void AudioSystem::SendToVoices(const AudioSource& owner, MixCommand::Type type, Fill fill) {
    for (int i = 0; i < kMaxVoices; ++i) {
        const Slot& slot = m_slots[i];
        if (slot.state != SlotState::Playing || slot.owner != &owner)
            continue;
        MixCommand c;
        c.type = type;
        c.voice = static_cast<std::uint16_t>(i);
        c.generation = slot.generation;
        fill(slot, c);
        Send(c);
    }
}

void AudioSystem::SetGain(const AudioSource& owner) {
    // Each voice has its own scale: volume 0.5 with a one-shot scale of 0.8 gives 0.4. A muted
    // source sends 0 and its voices run on.
    SendToVoices(owner, MixCommand::Type::SetGain,
                 [&](const Slot& slot, MixCommand& c) { c.gain = owner.Gain() * slot.volumeScale; });
}

void AudioSystem::SetPaused(const AudioSource& owner, bool paused) {
    SendToVoices(owner, MixCommand::Type::SetPaused, [&](const Slot&, MixCommand& c) { c.flag = paused; });
}

void AudioSystem::SetPitch(const AudioSource& owner) {
    SendToVoices(owner, MixCommand::Type::SetStep, [&](const Slot& slot, MixCommand& c) {
        // Worked out per voice, as the step also depends on the clip's own sample rate.
        c.step = Mixer::StepFor(owner.m_pitch, slot.clip->SampleRate());
    });
}

void AudioSystem::SetLoop(int voice, bool loop) {
    const Slot& slot = m_slots[voice];
    if (slot.state != SlotState::Playing)
        return;
    MixCommand c;
    c.type = MixCommand::Type::SetLoop;
    c.voice = static_cast<std::uint16_t>(voice);
    c.generation = slot.generation;
    c.flag = loop;
    Send(c);
}

} // namespace Engine
