/*
 * Lets order tests compare the calls of several components in one shared log. FixedUpdate is
 * counted but not logged, so the lists don't depend on how many physics steps a frame holds.
 */
#pragma once
// A component that records its lifecycle calls as "id.Callback" lines, for order tests.

#include "engine/core/Runtime.h"

#include <string>
#include <vector>

namespace TestSupport {

struct Recorder : Engine::Component {
    // Not owned, and must outlive the component. While null, calls are counted but not logged.
    std::vector<std::string>* log = nullptr;
    std::string id;
    int updates = 0;
    int fixedUpdates = 0;

    void Rec(const char* what) {
        if (log)
            log->push_back(id + "." + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override {
        ++updates;
        Rec("Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

inline Recorder* AddRecorder(Engine::SceneObject* obj, std::vector<std::string>& log, std::string id) {
    // Keeps Awake from running before log and id are set; otherwise its line would be lost.
    Engine::Runtime::BuildScope scope(obj->GetRuntime());
    auto* r = obj->AddComponent<Recorder>();
    r->log = &log;
    r->id = std::move(id);
    return r;
}

} // namespace TestSupport
