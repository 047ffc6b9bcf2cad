/*
 * Stores local position, rotation and scale, and derives world values on demand by walking the
 * parent links to the root. World setters convert their input into the parent's space and store
 * only local values. Each change of a local value or parent stamps the transform from one shared
 * clock, which lets Version() reveal changes made higher up without visiting descendants. Changes
 * to parent or sibling order also edit the child lists, or the runtime's root list, and mark the
 * hierarchy dirty.
 */
#include "engine/core/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace Engine {

namespace {
// fmod keeps the sign of its input, so negatives are lifted by one turn: -30 becomes 330, and 725
// becomes 5.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // Values a hair below 360 read as 0, so a full turn is never reported as 360.
    if (r >= 359.9999f)
        r = 0.0f;
    return r;
}
} // namespace

// The rightmost factor acts first. QuatToEuler relies on this exact order, so the two must change
// together.
Quat Transform::EulerToQuat(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
           glm::angleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 Transform::QuatToEuler(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz.
    const float m12 = m[2][1];
    float x, y, z;
    // With this order the element equals -sin(x). Rounding can push it slightly past 1, where asin
    // would return NaN, hence the clamp.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    x = std::asin(sx);
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis and cannot be told apart.
        // All of the turn goes into y, so (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

namespace {
// Shared by all transforms, so stamps taken from different objects can be compared.
std::uint64_t g_transformClock = 0;
}

void Transform::Touch() {
    m_version = ++g_transformClock;
}

std::uint64_t Transform::Version() const {
    // Every change stamps a global clock, so the newest stamp on the path to the root changes
    // whenever this world transform may have changed.
    std::uint64_t v = m_version;
    for (const Transform* p = m_parent; p; p = p->m_parent)
        v = std::max(v, p->m_version);
    return v;
}

void Transform::SetLocalPosition(const Vec3& p) {
    m_localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(const Quat& q) {
    m_localRotation = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    m_localScale = s;
    Touch();
}

Mat4 Transform::LocalMatrix() const {
    // Built as translate * rotate * scale, so a point is scaled first, then rotated, then moved.
    Mat4 m = glm::translate(Mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    m = glm::scale(m, m_localScale);
    return m;
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 m = LocalMatrix();
    for (const Transform* p = m_parent; p; p = p->m_parent)
        m = p->LocalMatrix() * m;
    return m;
}

Mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(LocalToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(WorldToLocalMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::Position() const {
    if (!m_parent)
        return m_localPosition;
    // The local position is expressed in the parent's space, so the parent's matrix applies, not
    // this object's own.
    return m_parent->TransformPoint(m_localPosition);
}

void Transform::SetPosition(const Vec3& p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    Touch();
}

Quat Transform::Rotation() const {
    Quat q = m_localRotation;
    for (const Transform* t = m_parent; t; t = t->m_parent)
        q = t->m_localRotation * q;
    return q;
}

void Transform::SetRotation(const Quat& q) {
    // Solves parent * local = q for local, so Rotation() gives q back.
    m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->Rotation()) * q) : glm::normalize(q);
    Touch();
}

// Multiplies scales per axis and ignores rotation, so under a rotated child of an unevenly scaled
// parent the result is only approximate.
Vec3 Transform::LossyScale() const {
    Vec3 s = m_localScale;
    for (const Transform* t = m_parent; t; t = t->m_parent)
        s *= t->m_localScale;
    return s;
}

void Transform::Rotate(const Vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    SetLocalRotation(m_localRotation * EulerToQuat(eulerDegrees));
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - Position();
    if (glm::length(dir) < 1e-6f)
        return;
    dir = glm::normalize(dir);
    Vec3 up = worldUp;
    // An up vector parallel to dir leaves the roll undefined, so another axis is used. Looking
    // straight up with the default worldUp gives a dot product of 1 and picks (1, 0, 0).
    if (std::abs(glm::dot(glm::normalize(up), dir)) > 0.9999f)
        up = std::abs(dir.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    // quatLookAtLH makes +z point along dir, matching Forward().
    SetRotation(glm::quatLookAtLH(dir, up));
}

int Transform::GetSiblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : m_owner.GetRuntime().RootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    // -1 means the transform is not in the list it should belong to.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = m_parent ? m_parent->m_children : m_owner.GetRuntime().MutableRootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    list.erase(it);
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Clamping
    // makes the huge value from SetAsLastSibling mean the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    m_owner.GetRuntime().MarkHierarchyDirty();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other)
            return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

// An empty path returns this transform. At each level the first child with the name wins and there
// is no backtracking: if two children are named "a" and only the second has a "b", "a/b" gives
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : cur->m_children)
            if (c->m_owner.Name() == part) {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent)
        return;
    // IsChildOf is true for the transform itself, so this also refuses making it its own parent. A
    // cycle would make every walk to the root endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot make an object a child of its own descendant", &m_owner);
        return;
    }
    Vec3 wp{}, ws{};
    Quat wr{};
    // World values must be read before the links change, because they are computed through the old
    // parent.
    if (worldPositionStays) {
        wp = Position();
        wr = Rotation();
        ws = LossyScale();
    }
    Runtime& rt = m_owner.GetRuntime();
    auto& oldList = m_parent ? m_parent->m_children : rt.MutableRootTransforms();
    std::erase(oldList, this);
    m_parent = parent;
    auto& newList = m_parent ? m_parent->m_children : rt.MutableRootTransforms();
    newList.push_back(this);
    if (worldPositionStays) {
        m_localPosition = m_parent ? m_parent->InverseTransformPoint(wp) : wp;
        m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->Rotation()) * wr) : wr;
        const Vec3 ps = m_parent ? m_parent->LossyScale() : Vec3(1.0f);
        // Divides out the new parent's scale: world 3 under parent 2 stores 1.5. On an axis where
        // the parent's scale is 0, the world value is stored as is to avoid dividing by zero.
        m_localScale = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // The new ancestors may carry older stamps than the former ones; a fresh stamp here makes
    // Version() rise anyway.
    Touch();
    rt.MarkHierarchyDirty();
    // Runs after relinking, so activation is worked out against the new parent.
    rt.RefreshActivation(m_owner);
}

} // namespace Engine
