#pragma once
// Position, rotation and scale of a scene object, relative to its parent; world values are derived.
// Rotation is a quaternion; Euler accessors use degrees in 0..360 (applied z, then x, then y).

#include "engine/core/Types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return m_owner; }

    // Hierarchy. worldPositionStays keeps the world position, rotation and scale; otherwise the
    // local values are kept and the world values follow the new parent.
    Transform* Parent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const; // true for itself too
    Transform* Find(std::string_view path) const; // "child" or "child/grandchild"
    Transform* Root();

    // Local values.
    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vec3& p);
    Quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return QuatToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    // World values.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    Vec3 LossyScale() const;

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }

    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }

    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(const Vec3& eulerDegrees); // in local space
    // Turns so that Forward points at target, with Up as close to worldUp as possible.
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // Bumped on every change of this transform or an ancestor's; lets other systems sync lazily.
    std::uint64_t Version() const;

    static Quat EulerToQuat(const Vec3& degrees);
    static Vec3 QuatToEuler(const Quat& q); // degrees, each in [0, 360)

private:
    friend class Runtime;
    friend class SceneObject;
    void Touch();

    SceneObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition{0.0f};
    Quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 m_localScale{1.0f};
    std::uint64_t m_version = 0;
};

} // namespace Engine
