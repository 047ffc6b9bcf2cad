#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Rec(const char* what) {
        if (log)
            log->push_back(id + "." + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};
} // namespace

TEST(Lifecycle, BasicOrder) {
    std::vector<std::string> log;
    Runtime rt;
    auto* o = rt.CreateObject("a");
    {
        Runtime::BuildScope scope(rt);
        auto* r = o->AddComponent<Recorder>();
        r->log = &log;
        r->id = "a";
    }
    rt.Step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}
