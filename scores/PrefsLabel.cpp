/*
 * Puts the string stored under the key on the object's own Text at every enable; without one,
 * nothing happens.
 */
#include "scores/PrefsLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"

namespace Tolvane {

void PrefsLabel::OnEnable() {
    Show();
}

void PrefsLabel::Show() {
    if (auto* text = GetComponent<Engine::UI::Text>())
        text->SetText(Engine::Prefs::GetString(key, defaultValue));
}

} // namespace Tolvane
