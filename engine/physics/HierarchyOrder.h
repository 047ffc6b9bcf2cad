#pragma once
// Order of scene objects as the runtime walks them: depth first, parents before children, siblings
// (and roots) in their order.

namespace Engine {

class SceneObject;

// True when a comes before b in hierarchy order.
bool IsBeforeInHierarchy(const SceneObject& a, const SceneObject& b);

} // namespace Engine
