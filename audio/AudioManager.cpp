/*
 * Plays effects through a fixed set of sources built in Awake, and music through a new source for
 * each track. An effect call goes by the saved effects option, then a clip, then an idle source;
 * when one is lacking, the sound is dropped, not queued. Music never touches the pool: the old and
 * new tracks are ramped by separate routines that run side by side. Those routines hold handles
 * across their waits and test them again afterwards, because a source can be destroyed in the
 * meantime.
 */
#include "audio/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"

namespace Tolvane {

using Engine::AudioSource;
using Engine::Prefs;

void AudioManager::Awake() {
    for (const auto& ref : audioClips) {
        if (!_clips.emplace(ref.name, ref).second)
            // A second clip under one id would never be reached: keep the first and go on.
            Engine::Log::Warning("duplicate audio id '" + ref.name + "', keeping the first clip", this);
    }
    pool.clear();
    // With poolSize left at its default of 0 there are no sources, and every effect is dropped
    // without a log line.
    for (int i = 0; i < poolSize; ++i) {
        AudioSource* src = GetSceneObject()->AddComponent<AudioSource>();
        src->SetSpatialBlend(0.0f);
        pool.emplace_back(src);
    }
    if (!playMusicOnAwake.empty())
        PlayMusic(playMusicOnAwake, 1.0f, true);
}

bool AudioManager::MusicEnabled() const {
    return Prefs::GetInt(MUSIC_KEY, 1) == 1;
}

// The choice is saved even when no track has been set up; PlayMusic reads it when one is.
void AudioManager::SetMusicEnabled(bool enabled) {
    Prefs::SetInt(MUSIC_KEY, enabled ? 1 : 0);
    AudioSource* src = musicSource.Get();
    if (!src)
        return;
    if (enabled && !src->IsPlaying())
        src->Play();
    else if (!enabled)
        src->Stop();
}

float AudioManager::MusicVolume() const {
    return Prefs::GetFloat(MUSIC_VOLUME_KEY, defaultMusicVolume);
}
// Changes only the stored setting. PlayMusic reads it as the target of the next track's fade-in.
void AudioManager::SetMusicVolume(float volume) {
    Prefs::SetFloat(MUSIC_VOLUME_KEY, volume);
}
bool AudioManager::IsSfxEnabled() const {
    return Prefs::GetInt(SFX_KEY, 1) == 1;
}
// Effects already sounding play on; the option is tested only when a new one is requested.
void AudioManager::SetSfxEnabled(bool enabled) {
    Prefs::SetInt(SFX_KEY, enabled ? 1 : 0);
}

// Returns the first idle source in pool order, or null when all are busy. A handle whose source
// has been destroyed is passed over.
AudioSource* AudioManager::getFreeSource() const {
    for (const auto& h : pool)
        if (AudioSource* src = h.Get(); src && !src->IsPlaying())
            return src;
    return nullptr;
}

// The map's transparent std::less<> lets a string_view be looked up without building a
// std::string. The returned pointer refers to the map's own entry, so it stays valid while that
// entry exists.
const AudioClipReference* AudioManager::FindEffect(std::string_view name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : &it->second;
}

void AudioManager::play(std::string_view name) {
    if (!IsSfxEnabled())
        return;
    const AudioClipReference* ref = FindEffect(name);
    if (!ref) {
        Engine::Log::Error("NO AUDIO WITH ID: " + std::string(name), this);
        return;
    }
    if (AudioSource* src = getFreeSource())
        src->PlayOneShot(ref->clip);
}

// A looping source counts as busy until the caller stops it, so one that is never stopped is lost
// to the pool.
AudioSource* AudioManager::Play(std::string_view name, bool loop) {
    if (!IsSfxEnabled())
        return nullptr;
    const AudioClipReference* ref = FindEffect(name);
    if (!ref) {
        Engine::Log::Error("NO AUDIO WITH ID: " + std::string(name), this);
        return nullptr;
    }
    AudioSource* src = getFreeSource();
    if (!src)
        return nullptr;
    src->SetClip(ref->clip);
    src->SetLoop(loop);
    src->Play();
    return src;
}

void AudioManager::PlayClip(const Engine::AudioClipPtr& clip) {
    if (!IsSfxEnabled()) {
        Engine::Log::Info("#### SFX DISABLED ####", this);
        return;
    }
    if (!clip)
        return;
    if (AudioSource* src = getFreeSource())
        src->PlayOneShot(clip);
}

void AudioManager::PlayLoop(const std::string& name, float duration) {
    StartRoutine(playLoop(name, duration));
}

// The name is taken by value so that the coroutine owns its copy and does not depend on the
// caller's string.
Engine::Routine AudioManager::playLoop(std::string name, float duration) {
    if (!IsSfxEnabled())
        co_return;
    const AudioClipReference* ref = FindEffect(name);
    if (!ref)
        co_return;
    // Held as a handle because the source may be gone by the time the wait ends. The Stop after
    // the wait is what makes it available to getFreeSource again.
    Engine::Handle<AudioSource> src = getFreeSource();
    if (!src)
        co_return;
    src->SetClip(ref->clip);
    src->SetLoop(true);
    src->Play();
    co_await Engine::WaitForSeconds(duration);
    if (src)
        src->Stop();
    co_await Engine::NextFrame();
}

// Music clips are searched in list order and the first match wins. An entry without a clip is
// reported like an unknown id, and the current track keeps playing.
void AudioManager::PlayMusic(const std::string& name, float fadeDuration, bool loop) {
    const AudioClipReference* match = nullptr;
    for (const auto& ref : musicClips)
        if (ref.name == name) {
            match = &ref;
            break;
        }
    if (!match || !match->clip) {
        Engine::Log::Warning("NO AUDIO WITH ID: " + name, this);
        return;
    }
    PlayMusic(match->clip, fadeDuration, loop);
}

void AudioManager::PlayMusic(const Engine::AudioClipPtr& clip, float fadeDuration, bool loop) {
    // Must come before musicSource is reassigned below, so that the routine receives the old
    // track's handle. The old track always takes one second to fade; fadeDuration applies only to
    // the new one.
    if (musicSource)
        StartRoutine(FadeOutAudio(musicSource, 1.0f, true));
    AudioSource* src = GetSceneObject()->AddComponent<AudioSource>();
    src->SetSpatialBlend(0.0f);
    src->SetClip(clip);
    src->SetLoop(loop);
    src->SetVolume(0.0f);
    musicSource = src;
    if (MusicEnabled()) {
        StartRoutine(FadeInAudio(musicSource, MusicVolume(), fadeDuration));
        src->Play();
    }
}

void AudioManager::PlayRandomMusic() {
    const int n = static_cast<int>(musicClips.size());
    if (n == 0)
        return;
    const int index = n == 1 ? 0 : Engine::Random::Range(0, n);
    PlayMusic(musicClips[static_cast<std::size_t>(index)].clip, 1.0f, true);
}

// The target volume is fixed when the fade starts. With a target of 0.5 over 1 s, the volume is
// 0.25 after half a second. If a later track's fade-out destroys the source first, the handle test
// ends this routine.
Engine::Routine AudioManager::FadeInAudio(Engine::Handle<AudioSource> src, float volume, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await Engine::NextPhysicsStep();
        elapsed += GetRuntime().FixedDeltaTime();
        if (!src)
            co_return;
        src->SetVolume(Engine::Lerp(0.0f, volume, elapsed / duration));
    }
}

// Starts from the source's present volume, so a track replaced halfway through its own fade-in
// doesn't jump to full first. A duration of 0 skips the loop and goes straight to the destroy
// step.
Engine::Routine AudioManager::FadeOutAudio(Engine::Handle<AudioSource> src, float duration, bool destroy) {
    float elapsed = 0.0f;
    const float start = src ? src->Volume() : 0.0f;
    while (elapsed < duration) {
        co_await Engine::NextPhysicsStep();
        elapsed += GetRuntime().FixedDeltaTime();
        if (!src)
            co_return;
        src->SetVolume(Engine::Lerp(start, 0.0f, elapsed / duration));
    }
    if (destroy && src)
        GetRuntime().Destroy(src.Get());
}

} // namespace Tolvane
