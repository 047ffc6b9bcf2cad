/*
 * Finds the main light by scanning the runtime's components on each call, so enabling or
 * destroying a light takes effect at once; the ambient colour is one process-wide value.
 */
#include "engine/render/Light.h"

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
Rgba g_ambient{0.25f, 0.25f, 0.3f, 1.0f};
} // namespace

Rgba Light::Ambient() {
    return g_ambient;
}

void Light::SetAmbient(const Rgba& ambient) {
    g_ambient = ambient;
}

Light* Light::Main() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt)
        return nullptr;
    for (Component* c : rt->ComponentsInOrder())
        if (auto* light = dynamic_cast<Light*>(c))
            if (!light->IsDestroyed() && light->IsActiveAndEnabled())
                return light;
    return nullptr;
}

} // namespace Engine
