/*
 * Checks a scene hierarchy by placing objects, then reading back values the transforms must derive
 * from local values and parents. The tests cover world and local conversion, parent changes,
 * inherited active state, Euler angle range, and lookup by path and sibling order. Each test
 * builds its own Runtime, so no objects carry over from one test to the next.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Compares each component within an absolute tolerance and goes on after a mismatch, so one
// failure shows all the wrong components.
void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(Transform, WorldValuesComposeThroughParents) {
    Runtime rt;
    auto* p = rt.CreateObject("p");
    auto* c = rt.CreateObject("c", p);
    p->GetTransform().SetLocalPosition({10, 0, 0});
    p->GetTransform().SetLocalEulerAngles({0, 0, 90});
    p->GetTransform().SetLocalScale({2, 2, 1});
    c->GetTransform().SetLocalPosition({1, 0, 0});
    // The parent scales (1, 0, 0) to (2, 0, 0), turns it to (0, 2, 0), then shifts it by 10 in x.
    ExpectVec(c->GetTransform().Position(), {10, 2, 0});
    ExpectVec(c->GetTransform().LossyScale(), {2, 2, 1});
    c->GetTransform().SetPosition({10, 4, 0});
    // The inverse runs backwards: (10, 4, 0) less the parent's position is (0, 4, 0), turned back
    // is (4, 0, 0), and halved is (2, 0, 0).
    ExpectVec(c->GetTransform().LocalPosition(), {2, 0, 0});
    ExpectVec(c->GetTransform().InverseTransformPoint({10, 4, 0}), {0, 0, 0});
}

TEST(Transform, ReparentKeepsOrResetsWorldValues) {
    Runtime rt;
    auto* a = rt.CreateObject("a");
    auto* b = rt.CreateObject("b");
    auto* c = rt.CreateObject("c");
    a->GetTransform().SetPosition({5, 5, 0});
    c->GetTransform().SetPosition({1, 2, 0});
    c->GetTransform().SetParent(&a->GetTransform(), true);
    ExpectVec(c->GetTransform().Position(), {1, 2, 0});
    ExpectVec(c->GetTransform().LocalPosition(), {-4, -3, 0});
    // With false the local value (-4, -3, 0) stays, and since b sits at the origin it becomes the
    // world position too.
    c->GetTransform().SetParent(&b->GetTransform(), false);
    ExpectVec(c->GetTransform().Position(), {-4, -3, 0});
    EXPECT_EQ(a->GetTransform().ChildCount(), 0);
    EXPECT_EQ(b->GetTransform().GetChild(0), &c->GetTransform());
    // A cycle is refused.
    LogCapture capture;
    b->GetTransform().SetParent(&c->GetTransform());
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{"Cannot make an object a child of its own descendant"}));
    EXPECT_EQ(b->GetTransform().Parent(), nullptr);
}

TEST(Transform, ReparentUnderInactiveParentDeactivatesInHierarchy) {
    Runtime rt;
    auto* off = rt.CreateObject("off");
    off->SetActive(false);
    auto* c = rt.CreateObject("c");
    c->GetTransform().SetParent(&off->GetTransform());
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 90}, {0, 0, 90}}, {{0, 0, -90}, {0, 0, 270}}, {{0, 0, 450}, {0, 0, 90}},
        {{30, 0, 0}, {30, 0, 0}}, {{0, 45, 0}, {0, 45, 0}},   {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 360}, {0, 0, 0}},
    };
    Runtime rt;
    auto* o = rt.CreateObject("o");
    for (const auto& c : cases) {
        o->GetTransform().SetLocalEulerAngles(c.in);
        // The difference is not wrapped, so for an input of 360 a reading of 359.9999 would fail
        // against 0.
        ExpectVec(o->GetTransform().LocalEulerAngles(), c.out, 1e-3f);
    }
}

TEST(Transform, FindAndSiblingIndex) {
    Runtime rt;
    auto* root = rt.CreateObject("root");
    auto* a = rt.CreateObject("a", root);
    auto* b = rt.CreateObject("b", a);
    EXPECT_EQ(root->GetTransform().Find("a/b"), &b->GetTransform());
    EXPECT_EQ(root->GetTransform().Find("a/x"), nullptr);
    auto* z = rt.CreateObject("z", root);
    // Moving z to the front shifts a from index 0 to 1.
    z->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(z->GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1);
}
