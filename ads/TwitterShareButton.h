#pragma once
// TwitterShareButton: opens the social network's post composer with a text that recommends the game
// and links to its store page. The button on the same object clicks it while the component is
// enabled; onClick may also be bound directly.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <string>

namespace Tolvane::ShareLibrary {

class TwitterShareButton : public Engine::Component {
public:
    std::string iosLink; // the store link of iOS builds; not read here

    void onClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::UI::Button> m_button;
};

} // namespace Tolvane::ShareLibrary
