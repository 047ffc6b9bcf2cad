#pragma once
// PanelOpened: announces every opening of its panel, so a screen can refresh what it shows. (The
// library's components that act on enabling each do one fixed thing.)

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace Tolvane {

class PanelOpened : public Engine::Component {
public:
    Engine::Signal<> opened;

    void OnEnable() override { opened.Invoke(); }
};

} // namespace Tolvane
