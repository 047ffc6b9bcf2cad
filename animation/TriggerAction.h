#pragma once
// TriggerAction: a component action that scene data can set back to its start, ready to run again.

#include "engine/core/Component.h"

namespace Tolvane {

class TriggerAction : public Engine::Component {
public:
    virtual void ResetTrigger() = 0;
};

} // namespace Tolvane
