#include "game/SaveProblemNotice.h"

#include "engine/prefs/Prefs.h"
#include "framework/MessageBox.h"

namespace Tolvane {

void SaveProblemNotice::Update() {
    if (m_shown)
        return;
    const Engine::SaveTrouble trouble = Engine::Prefs::Current().Trouble();
    if (trouble == Engine::SaveTrouble::None)
        return;
    MessageBox* box = MessageBox::Instance();
    if (!box)
        return;
    // Never replace a question the player has not answered yet (its caller would wait forever).
    if (Engine::SceneObject* open = box->panel.Get(); open && open->ActiveSelf())
        return;
    box->Show(trouble == Engine::SaveTrouble::Retrying ? kRetryingText : kUnusableText, MessageBoxType::OK,
              nullptr, false);
    m_shown = true;
}

} // namespace Tolvane
