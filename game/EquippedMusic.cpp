#include "game/EquippedMusic.h"

#include "audio/AudioManager.h"
#include "economy/ThemeCatalog.h"
#include "economy/VirtualStoreManager.h"

namespace Tolvane {

void EquippedMusic::OnEnable() {
    if (VirtualStoreManager* store = VirtualStoreManager::Instance()) {
        store->OnItemEquip.AddListener(this, &EquippedMusic::OnItemEquip);
        m_subscribed = store;
    }
}

void EquippedMusic::OnDisable() {
    if (VirtualStoreManager* store = m_subscribed.Get())
        store->OnItemEquip.RemoveListener(this, &EquippedMusic::OnItemEquip);
    m_subscribed.Reset();
}

void EquippedMusic::OnItemEquip(VirtualItem* item) {
    const auto* music = dynamic_cast<const MusicMetadata*>(item);
    if (!music || item->category != kMusicCategory || !music->audio)
        return;
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    audio->playMusicOnAwake = music->track;
    audio->PlayMusic(music->audio, 1.0f, true);
}

} // namespace Tolvane
