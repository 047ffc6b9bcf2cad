/*
 * Checks how Manager and Controller find the one instance that their static Instance() returns. An
 * instance comes from a search of the running scene or from SetInstance, and is then kept until it
 * is destroyed. Each test makes its own Runtime, while the instance is kept per type, so nothing
 * found in one test may show up in the next.
 */
#include "framework/Manager.h"
#include "framework/Controller.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tolvane;

namespace {
// Separate types, because each has an instance of its own.
struct ServiceA : Manager<ServiceA> {};
struct ServiceB : Manager<ServiceB> {};
struct ScreenController : Controller<ScreenController> {};
} // namespace

TEST(Manager, AbsentServiceIsNullOnEveryReadAndNothingIsCreated) {
    Runtime rt;
    rt.CreateObject("empty");
    EXPECT_EQ(ServiceA::Instance(), nullptr);
    EXPECT_EQ(ServiceA::Instance(), nullptr);
    // Still the one object made above, so neither read created a service.
    EXPECT_EQ(rt.ObjectCount(), 1u);
    // Added later: the repeated search finds it.
    auto* a = rt.CreateObject("svc")->AddComponent<ServiceA>();
    EXPECT_EQ(ServiceA::Instance(), a);
}

TEST(Manager, FirstActiveInHierarchyOrderWinsAndIsCached) {
    Runtime rt;
    // It comes first in the hierarchy, so it would win if inactive objects counted.
    auto* inactive = rt.CreateObject("inactive");
    inactive->SetActive(false);
    inactive->AddComponent<ServiceB>();
    auto* first = rt.CreateObject("first")->AddComponent<ServiceB>();
    rt.CreateObject("second")->AddComponent<ServiceB>();
    EXPECT_EQ(ServiceB::Instance(), first);
    // Activating the earlier object does not displace the cached instance.
    inactive->SetActive(true);
    EXPECT_EQ(ServiceB::Instance(), first);
}

TEST(Manager, DestroyedInstanceIsReplacedByAnotherOrNull) {
    Runtime rt;
    auto* o1 = rt.CreateObject("one");
    auto* a1 = o1->AddComponent<ServiceA>();
    auto* o2 = rt.CreateObject("two");
    auto* a2 = o2->AddComponent<ServiceA>();
    EXPECT_EQ(ServiceA::Instance(), a1);
    rt.Destroy(o1);
    // Read before any step: a destroyed service must stop counting as soon as Destroy is called.
    EXPECT_EQ(ServiceA::Instance(), a2);
    rt.Destroy(o2);
    EXPECT_EQ(ServiceA::Instance(), nullptr);
    rt.Step(0.02f);
    EXPECT_EQ(ServiceA::Instance(), nullptr);
}

TEST(Manager, AssignedInstanceIsReturnedWithoutSearch) {
    Runtime rt;
    // A search would find this one first, so getting the other shows that the assigned instance
    // was used.
    rt.CreateObject("x")->AddComponent<ServiceA>();
    auto* assigned = rt.CreateObject("y")->AddComponent<ServiceA>();
    ServiceA::SetInstance(assigned);
    EXPECT_EQ(ServiceA::Instance(), assigned);
}

TEST(Manager, SceneLoadFindsTheNewScenesService) {
    Runtime rt;
    ServiceA* built = nullptr;
    // Runs on each load of the scene and overwrites built with the service of the newest one.
    rt.RegisterScene("s", [&](Runtime& r) { built = r.CreateObject("svc")->AddComponent<ServiceA>(); });
    rt.LoadSceneNow("s");
    ServiceA* first = ServiceA::Instance();
    EXPECT_EQ(first, built);
    auto* ctrl = rt.CreateObject("ctrl")->AddComponent<ScreenController>();
    ASSERT_EQ(ScreenController::Instance(), ctrl);
    ctrl->LoadScene("s");
    EXPECT_EQ(ServiceA::Instance(), first); // the load happens at the end of the frame
    rt.Step(0.02f);
    EXPECT_EQ(ServiceA::Instance(), built);
    EXPECT_NE(built, nullptr);
    // The controller lived in the scene that was replaced, and the new scene has none.
    EXPECT_EQ(ScreenController::Instance(), nullptr);
}
