/*
 * Turns a collider's settings into a Bullet shape and tells the 3D world when they change. Setters
 * and OnEnable end in PhysicsWorld3D::Refresh, which calls back into MakeShape with the object's
 * world scale. m_rejected is shared along that path: MakeShape sets it after reporting a
 * degenerate shape, and a changed setting or a new enable clears it.
 */
#include "engine/physics3d/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/physics3d/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {
// Sizes below this (after scaling) are degenerate: Bullet's margins and inertia need some extent.
constexpr float kMinExtent = 1e-3f;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

SceneObject* Collision::GetSceneObject() const {
    return collider ? collider->GetSceneObject() : nullptr;
}

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not rebuild the collider, since a rebuild drops its
    // current contacts.
    if (m_isTrigger == trigger)
        return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    m_center = center;
    ShapeChanged();
}

// Clearing the rejection lets a new bad value be reported again. A collider that is not active
// needs no refresh: OnEnable builds it from the values it has by then.
void Collider::ShapeChanged() {
    m_rejected = false;
    if (IsActiveAndEnabled())
        if (PhysicsWorld3D* world = PhysicsWorld3D::Of(GetRuntime()))
            world->Refresh(*this);
}

void Collider::OnEnable() {
    m_rejected = false;
    if (PhysicsWorld3D* world = PhysicsWorld3D::Of(GetRuntime()))
        world->Refresh(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld3D* world = PhysicsWorld3D::Of(GetRuntime()))
        world->Remove(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A collider whose shape was rejected is not in the world, so no body moves it even when its
    // object has one.
    if (!m_inWorld)
        return nullptr;
    auto* rb = GetSceneObject()->GetComponent<Rigidbody>();
    return rb && rb->IsActiveAndEnabled() && rb->GetBody() ? rb : nullptr;
}

// Prints the sizes as set, before scaling, and the scale with its signs, so that the user finds
// the same numbers in the settings.
std::string Collider::Describe(const ShapeDesc& d, const Vec3& s) const {
    char buf[200];
    switch (d.kind) {
    case ShapeDesc::Kind::Box:
        std::snprintf(buf, sizeof buf, "size %g x %g x %g", static_cast<double>(d.size.x),
                      static_cast<double>(d.size.y), static_cast<double>(d.size.z));
        break;
    case ShapeDesc::Kind::Sphere:
        std::snprintf(buf, sizeof buf, "radius %g", static_cast<double>(d.radius));
        break;
    case ShapeDesc::Kind::Capsule:
        std::snprintf(buf, sizeof buf, "radius %g, height %g", static_cast<double>(d.radius),
                      static_cast<double>(d.height));
        break;
    }
    char scale[96];
    std::snprintf(scale, sizeof scale, " at scale %g x %g x %g", static_cast<double>(s.x),
                  static_cast<double>(s.y), static_cast<double>(s.z));
    return std::string(TypeName()) + " on '" + Name() + "' has a degenerate shape (" + buf + scale +
           "); no collider was made";
}

// The caller owns the returned shape. The centre is not part of it: the world places the shape, so
// here the scaled centre only has to be finite.
btCollisionShape* Collider::MakeShape(const Vec3& scale) {
    const ShapeDesc d = Shape();
    // These shapes are symmetric, so a mirrored (negative) scale gives the same shape as a
    // positive one.
    const Vec3 s = glm::abs(scale);
    bool ok = Finite(s) && s.x > 0.0f && s.y > 0.0f && s.z > 0.0f && Finite(m_center * s);
    btCollisionShape* shape = nullptr;
    if (ok) {
        switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            // btBoxShape takes half extents: size (2, 1, 1) at scale (1, 3, 1) gives e = (2, 3, 1)
            // and half extents (1, 1.5, 0.5).
            const Vec3 e = d.size * s;
            ok = Finite(e) && e.x >= kMinExtent && e.y >= kMinExtent && e.z >= kMinExtent;
            if (ok)
                shape = new btBoxShape(ToBt(e * 0.5f));
            break;
        }
        case ShapeDesc::Kind::Sphere: {
            const float r = d.radius * std::max({s.x, s.y, s.z});
            ok = std::isfinite(r) && r >= kMinExtent;
            if (ok)
                shape = new btSphereShape(r);
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            // The radius grows with the larger of the two scales across the axis. For axis 1 these
            // are s[2] and s[0].
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = d.radius * across;
            const float h = d.height * s[axis];
            ok = std::isfinite(r) && std::isfinite(h) && r >= kMinExtent && h >= kMinExtent;
            if (ok) {
                // Bullet's capsule height leaves out the caps. Radius 0.5 and height 2 give a
                // cylinder of 1 at scale 1; at scale (2, 1, 1) along y, r is 1 and the cylinder 0,
                // which leaves a sphere.
                const float cylinder = std::max(0.0f, h - 2.0f * r);
                if (axis == 0)
                    shape = new btCapsuleShapeX(r, cylinder);
                else if (axis == 1)
                    shape = new btCapsuleShape(r, cylinder);
                else
                    shape = new btCapsuleShapeZ(r, cylinder);
            }
            break;
        }
        }
    }
    if (!ok) {
        // Each rebuild of the body calls MakeShape again, so without the flag one bad shape would
        // fill the log.
        if (!m_rejected)
            Log::Error(Describe(d, scale), this);
        m_rejected = true;
        return nullptr;
    }
    m_rejected = false;
    return shape;
}

} // namespace Engine
