#pragma once
// EquippedMusic: when the store equips a music item, its track becomes the music that plays (the
// menu's music; the game plays one track throughout).

#include "economy/VirtualItem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tolvane {

class VirtualStoreManager;

class EquippedMusic : public Engine::Component {
public:
    void OnItemEquip(VirtualItem* item);

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<VirtualStoreManager> m_subscribed;
};

} // namespace Tolvane
