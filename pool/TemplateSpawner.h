#pragma once
// TemplateSpawner: instantiates a template under itself `delay` seconds of game time after its
// first frame.

#include "animation/TriggerAction.h"
#include "engine/core/ObjectTemplate.h"

namespace Tolvane {

class TemplateSpawner : public TriggerAction {
public:
    Engine::TemplateRef templateRef;
    float delay = 0.0f;

    void Start() override;
    void ResetTrigger() override {}
    Engine::SceneObject* Spawn();

private:
    Engine::Routine SpawnLater();
};

} // namespace Tolvane
