#pragma once
// EquippedMusic: the equipped music item's track is the menu's music. When the store equips a
// track it plays at once; with playWhenEnabled (on the menu) the equipped track starts whenever the
// menu opens, unless it is playing already (the puzzles pick their own).

#include "economy/VirtualItem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tolvane {

class VirtualStoreManager;

class EquippedMusic : public Engine::Component {
public:
    bool playWhenEnabled = false;

    void OnItemEquip(VirtualItem* item);
    // Starts the equipped track unless it plays already.
    static void PlayEquipped();

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<VirtualStoreManager> m_subscribed;
};

} // namespace Tolvane
