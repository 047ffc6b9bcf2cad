#pragma once
// The Runtime owns the loaded scene's objects and drives the frame step:
//  1 Start  2 physics steps (FixedUpdate, world step, callbacks, physics waits)  3 input
//  4 Update  5 routines and delayed destroys  6 LateUpdate, OnGUI, rendering
//  7 reclaim destroyed objects, subsystems' end of frame, pending scene load.
// One Runtime is current at a time (the newest that is still alive).

#include "engine/core/CurrentInstance.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subsystem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

using SceneBuilder = std::function<void(Runtime&)>;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // Objects. A new object joins the scene as a root (or under parent) and is active.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& tmpl, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& tmpl, const Vec3& position, SceneObject* parent = nullptr);
    // Builds another object from the template `original` came from; logs an error and returns null
    // for an object that was not made from a template.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    // Takes effect at once: callbacks run, handles read null, the object leaves its parent.
    // Memory is reclaimed at the end of the frame.
    void Destroy(SceneObject* obj);
    void Destroy(Component* component);
    // Destroys after this many seconds of scaled time.
    void Destroy(SceneObject* obj, float seconds);
    // Destroys now. The memory is reclaimed at once when no engine callback is running, otherwise
    // when the running frame phase, build or callback ends, so it is safe from any callback.
    void DestroyImmediate(SceneObject* obj);

    // Held while engine code walks objects, components or routines: no memory is freed under it.
    class BusyScope {
    public:
        explicit BusyScope(Runtime& rt);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        Runtime& m_rt;
    };

    // Lifecycle callbacks of objects created inside the scope run when the outermost scope ends,
    // so a scene or template can set every field before Awake and OnEnable see them.
    class BuildScope {
    public:
        explicit BuildScope(Runtime& rt);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Runtime& m_rt;
        BusyScope m_busy;
    };

    // Searches the loaded scene in hierarchy order for the first component of type T on an active
    // object (enabled or not).
    template <typename T> T* FindFirstObjectOfType() const {
        T* found = nullptr;
        ForEachActiveObject([&](const SceneObject& o) {
            if (!found)
                found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachActiveObject([&](const SceneObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // First active object with this name, in hierarchy order.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return m_scenes.count(name) != 0; }
    // Replaces every loaded object with the named scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Replaces every loaded object with the named scene now (start-up, tests). From inside a frame
    // the old objects are destroyed at once and their memory reclaimed at the end of the frame.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return m_activeScene; }

    // The frame step. The headless driver passes an exact step; real time advances by realDt.
    void Step(float dt);
    void Step(float dt, float realDt);
    void Run(int frames, float dt);

    // Time.
    float DeltaTime() const { return m_inFixedStep ? m_fixedDelta : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDelta; }
    float FixedDeltaTime() const { return m_fixedDelta; }
    void SetFixedDeltaTime(float s) { m_fixedDelta = s > 0.0001f ? s : 0.0001f; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float s) { m_timeScale = s < 0.0f ? 0.0f : s; }
    double TimeSinceStart() const { return m_time; }
    double UnscaledTime() const { return m_unscaledTime; }
    double RealtimeSinceStartup() const { return m_realTime; }
    std::uint64_t FrameCount() const { return m_frameCount; }
    std::uint64_t PhysicsStepCount() const { return m_physicsSteps; }

    // Subsystems are called in ascending Order(); they must outlive their registration.
    void AddSubsystem(Subsystem* s);
    void RemoveSubsystem(Subsystem* s);
    std::size_t SubsystemCount() const { return m_subsystems.size(); }

    // For a frame loop that sleeps while the picture stands still: the real seconds until a timed
    // routine, a delayed destroy or a requested wake-up is due (infinity when none), or 0 when the
    // next frame has work whatever the time (a routine waiting a frame or physics step, components
    // to start, a scene to load).
    double SecondsUntilDue() const;
    // Asks such a loop to step again within this many real seconds; holds for the current frame.
    void RequestWakeIn(double seconds);

    // Player input (keys, pointer, touch, gamepad) was seen in this frame.
    void NoteInput() { m_lastInputTime = m_realTime; }
    double SecondsSinceInput() const { return m_realTime - m_lastInputTime; }
    // Decorative animation (twinkles, drifting backgrounds) rests after this many real seconds
    // without input, until the next input; 0 (the default, used headless) never rests.
    void SetDecorationRestAfter(double seconds) { m_decorationRestAfter = seconds; }
    bool DecorationResting() const {
        return m_decorationRestAfter > 0.0 && SecondsSinceInput() >= m_decorationRestAfter;
    }
    // Decoration moves on one shared beat, so every decoration steps on the same frames and a screen
    // with only decoration moving is redrawn at most this often. The beat runs on unscaled time; a
    // frame is a beat once a beat's length has passed since the previous one. Headless (exact steps)
    // the beats land on exactly the same frames every run.
    static constexpr double kDecorationBeat = 1.0 / 12.0;
    // Seconds a decoration advances this frame: on a beat frame the scaled (or unscaled) time since
    // the previous beat, else 0; always 0 while decoration rests, and the rest is not made up after.
    // Asking also asks a loop that sleeps to wake for the next beat (one wake-up for every decoration).
    // A scaled decoration does not ask while the time scale is 0: it could not move anyway.
    float DecorationDeltaTime() { return DecorationDelta(m_beatDelta, m_timeScale > 0.0f); }
    float UnscaledDecorationDeltaTime() { return DecorationDelta(m_unscaledBeatDelta, true); }
    bool DecorationBeat() const { return m_beat; }

    void Quit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    // Calls every subsystem's Shutdown once (also done by the destructor).
    void Shutdown();

    // Hierarchy (for the engine's own systems).
    const std::vector<Transform*>& RootTransforms() const { return m_roots; }
    std::vector<Transform*>& MutableRootTransforms() { return m_roots; }
    void MarkHierarchyDirty() { m_hierarchyDirty = true; }
    // Components of every object, in hierarchy order (rebuilt when the hierarchy changed).
    const std::vector<Component*>& ComponentsInOrder();
    std::size_t ObjectCount() const { return m_objects.size(); }

    // Called by objects and components when their activation may have changed.
    void RefreshActivation(SceneObject& obj);
    void RefreshComponent(Component& c);

    // Routines (through Component::StartRoutine).
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopAllRoutines(Component& owner);
    void BeginWait(RoutineState* state, std::coroutine_handle<> h, RoutineWait wait, double seconds);

private:
    friend class SceneObject;
    void ForEachActiveObject(const std::function<bool(const SceneObject&)>& fn) const;
    bool VisitActive(const Transform& t, const std::function<bool(const SceneObject&)>& fn) const;
    void DestroyTree(SceneObject& obj);
    void DestroyComponentNow(Component& c);
    void FireLifecycle(Component& c);
    void RunStarts();
    void RunPhysicsStep();
    const std::vector<Component*>& PhaseSnapshot();
    template <typename Fn> void RunPhase(Fn call);
    void ReclaimWhenSafe();
    void ResumeRoutines(RoutineWait kind);
    void CompactRoutines();
    void Resume(RoutineState& st);
    void ProcessDelayedDestroys();
    void Reclaim();
    void UnloadAll();
    void AppendOrder(Transform& t);
    void FinishBuild(SceneObject& root);
    void AdvanceDecorationBeat(float dt);
    float DecorationDelta(float beatDelta, bool canMove);

    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<Transform*> m_roots;
    std::vector<Component*> m_order;
    std::vector<Component*> m_phaseSnapshot;
    int m_busyDepth = 0;
    bool m_reclaimDeferred = false; // an immediate free asked for while busy
    bool m_hierarchyDirty = true;
    bool m_needsReclaim = false;

    int m_buildDepth = 0;
    std::vector<Handle<SceneObject>> m_built; // roots made inside a build scope

    std::vector<Handle<Component>> m_startQueue;
    std::vector<Handle<Component>> m_startBatch;

    std::vector<std::unique_ptr<RoutineState>> m_routines;
    std::vector<std::unique_ptr<RoutineState>> m_freeRoutineStates; // recycled, to avoid allocating
    RoutineId m_nextRoutineId = 0;

    struct DelayedDestroy {
        Handle<SceneObject> target;
        double at;
    };
    std::vector<DelayedDestroy> m_delayedDestroys;

    std::map<std::string, SceneBuilder> m_scenes;
    std::string m_activeScene;
    std::string m_pendingScene;
    bool m_hasPendingScene = false;

    std::vector<Subsystem*> m_subsystems;

    float m_deltaTime = 0.0f;
    float m_unscaledDelta = 0.0f;
    float m_fixedDelta = 0.02f;
    float m_timeScale = 1.0f;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_realTime = 0.0;
    double m_fixedAccumulator = 0.0;
    std::uint64_t m_frameCount = 0;
    std::uint64_t m_physicsSteps = 0;
    double m_lastInputTime = 0.0;
    double m_decorationRestAfter = 0.0;
    double m_wakeRequest = 0.0; // real seconds from the start of this frame; < 0 = none
    double m_sinceBeat = 0.0;   // unscaled seconds since the last decoration beat
    double m_scaledSinceBeat = 0.0;
    float m_beatDelta = 0.0f; // this frame's decoration steps (0 off the beat)
    float m_unscaledBeatDelta = 0.0f;
    bool m_beat = false;
    bool m_beatResting = false;     // decoration rested at the start of this frame
    bool m_decorationAsked = false; // a decoration asked for this frame's step: wake for the next beat
    bool m_inFixedStep = false;
    bool m_quitRequested = false;
    bool m_shutDown = false;

    ScopedCurrent<Runtime> m_current;
};

// Shorthands for the current runtime.
inline void Destroy(SceneObject* obj) {
    Runtime::Current().Destroy(obj);
}
inline void Destroy(SceneObject* obj, float seconds) {
    Runtime::Current().Destroy(obj, seconds);
}
inline void Destroy(Component* c) {
    Runtime::Current().Destroy(c);
}
inline SceneObject* Instantiate(const ObjectTemplate& t, SceneObject* parent = nullptr) {
    return Runtime::Current().Instantiate(t, parent);
}

} // namespace Engine
