/*
 * Keeps the music that plays in step with the store's equipped music item. While enabled, the
 * component listens for equip events, and it can also start the equipped track on being enabled;
 * both paths end in Play, which does nothing without an audio manager or a clip.
 */
#include "game/EquippedMusic.h"

#include "audio/AudioManager.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreManager.h"

namespace Tolvane {

namespace {

void Play(const MusicMetadata& music) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !music.audio)
        return;
    const Engine::AudioSource* playing = audio->MusicSource();
    // Playing the current clip again would throw it back to its start.
    if (playing && playing->Clip() == music.audio)
        return;
    audio->PlayMusic(music.audio, 1.0f, true);
}

} // namespace

void EquippedMusic::PlayEquipped() {
    if (const VirtualStoreManager* store = VirtualStoreManager::Instance())
        if (const auto* music = dynamic_cast<const MusicMetadata*>(EquippedItem(*store, kMusicCategory)))
            Play(*music);
}

void EquippedMusic::OnEnable() {
    if (VirtualStoreManager* store = VirtualStoreManager::Instance()) {
        store->OnItemEquip.AddListener(this, &EquippedMusic::OnItemEquip);
        // Remembered so that OnDisable unsubscribes from this same store, if it still exists.
        m_subscribed = store;
    }
    if (playWhenEnabled)
        PlayEquipped();
}

void EquippedMusic::OnDisable() {
    if (VirtualStoreManager* store = m_subscribed.Get())
        store->OnItemEquip.RemoveListener(this, &EquippedMusic::OnItemEquip);
    m_subscribed.Reset();
}

void EquippedMusic::OnItemEquip(VirtualItem* item) {
    // A null item casts to null, so its category is not read below.
    const auto* music = dynamic_cast<const MusicMetadata*>(item);
    if (music && item->category == kMusicCategory)
        Play(*music);
}

} // namespace Tolvane
