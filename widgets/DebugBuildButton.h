#pragma once
// DebugBuildButton: keeps its object only in development builds.

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Tolvane {

class DebugBuildButton : public Engine::Component {
public:
    void Awake() override { GetSceneObject()->SetActive(Engine::Application::IsDevelopmentBuild()); }
};

} // namespace Tolvane
