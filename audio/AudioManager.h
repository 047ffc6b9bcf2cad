#pragma once
// AudioManager: the scene's audio service. Sound effects by id from a fixed pool of sources, a looped
// effect for a while, and one music track at a time with a fade-in and a cross-fade from the last.
// The three player options live in Prefs and are read afresh on every access.

#include "audio/AudioClipReference.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "framework/Manager.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

class AudioManager : public Manager<AudioManager> {
public:
    static constexpr const char* MUSIC_KEY = "options.music";
    static constexpr const char* MUSIC_VOLUME_KEY = "options.music_volume";
    static constexpr const char* SFX_KEY = "options.sfx";

    std::vector<AudioClipReference> audioClips;
    std::vector<AudioClipReference> musicClips;
    int poolSize = 0;
    std::string playMusicOnAwake;
    float defaultMusicVolume = 0.0f;
    Engine::AudioClipPtr onButtonClick;

    void Awake() override;

    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);
    float MusicVolume() const;
    void SetMusicVolume(float volume);
    bool IsSfxEnabled() const;
    void SetSfxEnabled(bool enabled);

    // Plays an effect once, if effects are on and a source is free.
    void play(std::string_view name);
    // Plays an effect on a free source with the loop flag and hands the source over; null when
    // effects are off, the id is unknown or no source is free.
    Engine::AudioSource* Play(std::string_view name, bool loop);
    void PlayClip(const Engine::AudioClipPtr& clip);
    void PlayOnButtonClick() { PlayClip(onButtonClick); }
    void PlayLoop(const std::string& name, float duration);
    void PlayMusic(const std::string& name, float fadeDuration, bool loop);
    void PlayMusic(const Engine::AudioClipPtr& clip, float fadeDuration, bool loop);
    void PlayRandomMusic();

    Engine::AudioSource* MusicSource() const { return musicSource.Get(); }
    const std::vector<Engine::Handle<Engine::AudioSource>>& Pool() const { return pool; }

private:
    Engine::AudioSource* getFreeSource() const;
    const AudioClipReference* FindEffect(std::string_view name) const;
    Engine::Routine FadeInAudio(Engine::Handle<Engine::AudioSource> src, float volume, float duration);
    Engine::Routine FadeOutAudio(Engine::Handle<Engine::AudioSource> src, float duration, bool destroy);
    Engine::Routine playLoop(std::string name, float duration);

    std::map<std::string, AudioClipReference, std::less<>> _clips;
    std::vector<Engine::Handle<Engine::AudioSource>> pool;
    Engine::Handle<Engine::AudioSource> musicSource;
};

} // namespace Tolvane
