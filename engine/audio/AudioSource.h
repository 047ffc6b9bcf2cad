#pragma once
// AudioSource: a component that plays its own clip (optionally looped) plus any number of one-shots
// on top, all scaled by its volume. It plays while its clip or any one-shot plays. Disabling the
// component or its object, or destroying either, stops its sounds. Needs a running AudioSystem.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSystem;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return m_clip; }
    // A different clip stops the playing one (one-shots go on).
    void SetClip(AudioClipPtr clip);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    // 0..1 (clamped); applies at once to the playing clip and one-shots.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    // 0 plain stereo .. 1 positioned; stored for the game, the mixer does not pan.
    float SpatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);
    // Playback speed (and pitch) of the clip and one-shots, clamped to 0.1..4.
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    // Muted sounds go on silently.
    bool Muted() const { return m_muted; }
    void SetMute(bool muted);
    // Plays the clip every time the source is enabled.
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    // Starts the clip from the beginning (restarting it if it plays) and resumes a paused source.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Holds the clip and one-shots where they are; IsPlaying reads false until UnPause or Play.
    void Pause();
    void UnPause();
    // Plays `clip` once on top, at Volume() × volumeScale (volumeScale >= 0); resumes a paused source.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    bool IsPlaying() const { return m_voiceCount > 0 && !m_paused; }
    // Seconds into the clip (0 when the clip is not playing).
    float Time() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    friend class AudioSystem;

    bool CanPlay();
    AudioSystem* System();
    float Gain() const { return m_muted ? 0.0f : m_volume; }

    AudioClipPtr m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    float m_spatialBlend = 0.0f;
    float m_pitch = 1.0f;
    bool m_muted = false;
    bool m_playOnAwake = false;

    // Kept by the AudioSystem: m_system is set exactly while m_voiceCount > 0.
    AudioSystem* m_system = nullptr;
    int m_voiceCount = 0;
    int m_clipVoice = -1;
    bool m_paused = false;
    bool m_warnedNoSystem = false;
};

} // namespace Engine
