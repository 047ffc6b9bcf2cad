/*
 * Turns play, stop, pause and setting changes on a component into voice calls on the AudioSystem.
 * The settings live here, while m_system, m_voiceCount and m_clipVoice mirror the system's slots
 * and are cleared by it when the last voice goes. Setters therefore store the value first and
 * forward it only while m_system is set; a later StartVoice reads the stored values.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {

// The system's slots hold raw pointers to this source, so they must be released before it goes
// away.
AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // m_clipVoice >= 0 means a voice is counted, so m_system is not null here.
    if (clip != m_clip && m_clipVoice >= 0)
        m_system->StopVoice(m_clipVoice);
    m_clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (m_clipVoice >= 0)
        m_system->SetLoop(m_clipVoice, loop);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_system)
        m_system->SetGain(*this);
}

void AudioSource::SetSpatialBlend(float blend) {
    m_spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = std::clamp(pitch, 0.1f, 4.0f);
    if (m_system)
        m_system->SetPitch(*this);
}

void AudioSource::SetMute(bool muted) {
    m_muted = muted;
    if (m_system)
        m_system->SetGain(*this);
}

bool AudioSource::CanPlay() {
    const SceneObject* obj = GetSceneObject();
    if (IsDestroyed() || !Enabled() || !obj || !obj->ActiveInHierarchy()) {
        Log::Warning("Can not play a disabled audio source", this);
        return false;
    }
    return true;
}

AudioSystem* AudioSource::System() {
    // While a voice is alive, new ones join the same system; Instance is asked only when the
    // source is silent.
    if (m_system)
        return m_system;
    AudioSystem* sys = AudioSystem::Instance();
    if (!sys && !m_warnedNoSystem) {
        m_warnedNoSystem = true;
        Log::Warning("AudioSource: no AudioSystem is running, so nothing is played", this);
    }
    return sys;
}

void AudioSource::Play() {
    if (!m_clip || !CanPlay())
        return;
    AudioSystem* sys = System();
    if (!sys)
        return;
    // Goes through the local sys because stopping the last voice sets m_system to null.
    if (m_clipVoice >= 0)
        sys->StopVoice(m_clipVoice);
    UnPause();
    m_clipVoice = sys->StartVoice(*this, m_clip, 1.0f, m_loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called with a null AudioClip", this);
        return;
    }
    if (!CanPlay())
        return;
    AudioSystem* sys = System();
    if (!sys)
        return;
    UnPause();
    sys->StartVoice(*this, clip, std::max(volumeScale, 0.0f), false);
}

void AudioSource::Stop() {
    if (m_system)
        m_system->StopAll(*this);
    m_paused = false;
}

void AudioSource::Pause() {
    // A source with no voices cannot be paused, so a later Play does not start out held.
    if (!m_system || m_paused)
        return;
    m_paused = true;
    m_system->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (!m_paused)
        return;
    m_paused = false;
    if (m_system)
        m_system->SetPaused(*this, false);
}

float AudioSource::Time() const {
    if (m_clipVoice < 0 || !m_clip)
        return 0.0f;
    // The position is divided by the clip's own rate: 22050 at 44100 Hz gives 0.5 seconds.
    return static_cast<float>(static_cast<double>(m_system->Position(m_clipVoice)) / m_clip->SampleRate());
}

void AudioSource::OnEnable() {
    if (m_playOnAwake)
        Play();
}

} // namespace Engine
