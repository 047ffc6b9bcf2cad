/*
 * Orders two objects without walking the whole scene: it lifts the deeper one to the other's
 * depth, then climbs both until they share a parent.
 */
#include "engine/physics/HierarchyOrder.h"

#include "engine/core/SceneObject.h"

namespace Engine {

namespace {
int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->Parent(); p; p = p->Parent())
        ++d;
    return d;
}
} // namespace

bool IsBeforeInHierarchy(const SceneObject& a, const SceneObject& b) {
    if (&a == &b)
        return false;
    const Transform* x = &a.GetTransform();
    const Transform* y = &b.GetTransform();
    int dx = Depth(x);
    int dy = Depth(y);
    const bool aDeeper = dx > dy;
    while (dx > dy) {
        x = x->Parent();
        --dx;
    }
    while (dy > dx) {
        y = y->Parent();
        --dy;
    }
    if (x == y) // one is an ancestor of the other: the ancestor comes first
        return !aDeeper;
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    // Objects under different roots end here too, both parents being null, so the roots' sibling
    // indices decide.
    return x->GetSiblingIndex() < y->GetSiblingIndex();
}

} // namespace Engine
